<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Preguntas frecuentes y contacto</translation>
    </message>
</context>
<context>
    <name>ImageMessageDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv1 text-lv0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv3 text-lv1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyName</name>
    <message>
        <source>~</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>`</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>QUIB+ is starting. Connect a phone through adb.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>bg-lv0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>size-lv1 text-lv0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bg-box-lv0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>size-lv3 text-lv1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv3 text-lv0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv3 link-lv2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>Tecla del jefe</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv3 text-hl-lv0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Rendimiento</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Tasa de bits</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>Max FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Máx.</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv3 text-lv2 text-it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size-lv3 text-lv2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
