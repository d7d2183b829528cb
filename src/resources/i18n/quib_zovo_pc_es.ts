<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>QUIB+ se conectará sola en cuanto pueda.</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>adb no está instalado</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>QUIB+ se comunica con el teléfono a través de adb, que no se encontró. Instala el paquete adb de Debian (sudo apt install adb).</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>Permite la depuración USB en el teléfono</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>El teléfono %1 espera tu permiso: desbloquéalo y toca «Permitir» en el aviso «¿Permitir depuración por USB?».</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>El teléfono está sin conexión</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>adb ve el teléfono %1 pero no puede comunicarse con él. Desconéctalo y vuelve a conectarlo, o desactiva y activa la depuración USB.</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>No se puede acceder al teléfono</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>Este equipo no te deja usar el teléfono %1. Instala el paquete android-sdk-platform-tools-common de Debian y vuelve a conectar el teléfono.</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>adb no puede llegar a su servidor</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>adb busca su servidor en %1 y allí no responde nada. Inícialo con «adb start-server» o revisa ANDROID_ADB_SERVER_ADDRESS y ANDROID_ADB_SERVER_PORT.</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>El servidor de adb no responde como adb</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>Algo responde en %1, donde adb busca su servidor, pero no es un servidor de adb. Cierra el programa que ocupa ese puerto o dale a adb otro puerto con ANDROID_ADB_SERVER_PORT.</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>No se pudo crear el servicio de transmisión de sonido</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>El teléfono dejó de enviar sonido</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>La app auxiliar del teléfono no envía sonido</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>Compatibilidad total</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>En desarrollo</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>Próximamente</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>Cómo conectar tu teléfono Android al PC</translation>
    </message>
    <message>
        <source>Email：</source>
        <translation>Correo: </translation>
    </message>
</context>
<context>
    <name>ConnectingPage</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>Gestor de conexiones</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>Conectando con %1</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>Enviando el servidor del teléfono: %1 de %2 kB</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>Enviando el servidor del teléfono...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>Iniciando el servidor del teléfono...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>Esperando la imagen...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>Falta el archivo del servidor del teléfono</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>El envío al teléfono se ha detenido</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>No se pudo enviar el servidor del teléfono</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>adb no responde</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>El teléfono rechazó la conexión</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>No hay ningún puerto local libre</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>No se pudo iniciar el servidor del teléfono</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>No llegó ninguna imagen del teléfono</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>No se pudo conectar</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>Si eso no ayuda, reinicia adb: cierra QUIB+ y ejecuta &quot;adb kill-server&quot; en una terminal.</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>Desconecta el teléfono, vuelve a conectarlo y conéctalo de nuevo.</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb no transfirió nada a %1 durante %2 segundos.</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb no pudo copiarlo a %1. adb dijo: %2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>Desbloquea el teléfono.</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb no respondió durante %2 segundos al conectar %1.</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>%1 rechazó los dos tipos de túnel que QUIB+ pidió a adb. adb dijo: %2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>Desconecta el teléfono y vuelve a conectarlo, o desactiva y activa la depuración USB.</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>Otros programas ocupan los puertos locales que QUIB+ ofrece al teléfono. Cierra los programas que muestran la pantalla de teléfonos y conéctalo de nuevo.</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb no pudo ejecutarlo en %1. adb dijo: %2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>Desbloquea el teléfono y conéctalo de nuevo; si sigue fallando, reinicia el teléfono.</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>El servidor del teléfono se ejecuta en %1, pero no llegó ninguna imagen en %2 segundos.</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>No se pudo conectar con el teléfono %1.</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>El servidor del teléfono se detuvo</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>Comprueba que el archivo del servidor sea la versión %1, la que espera QUIB+: %2 explica cómo.</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>QUIB+ envía este archivo al teléfono para mostrar su pantalla, y lo buscó aquí:
%1

Qué es el archivo, dónde conseguirlo y cómo comprobarlo: %2</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Terminó en %1 %2 segundos después de empezar, sin decir nada.</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>Terminó en %1 %2 segundos después de empezar. Sus últimas palabras: %3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>El servidor del teléfono se ejecuta en %1, pero no se conectó a QUIB+ en %2 segundos.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>El servidor del teléfono en %1 se conectó, pero no indicó el tamaño de su pantalla en %2 segundos.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>El servidor del teléfono en %1 se conectó, pero se cortó antes de indicar un tamaño de pantalla que se pueda mostrar.</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>El servidor del teléfono en %1 terminó la transmisión de la imagen antes de su primera imagen.</translation>
    </message>
</context>
<context>
    <name>ConnectionManagerWidget</name>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>Enable Wi-Fi support</source>
        <translation>Activar conexión Wi-Fi</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>Actualizar dispositivos</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>¿Sigue sin funcionar? Haz clic para diagnosticar</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[Sin conexión]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[Conectado]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>Falló el enlace de la conexión Wi-Fi</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>La conexión Wi-Fi puede tener más retraso</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>Con Wi-Fi, se recomienda activar [mostrar cursor del ratón] en el teléfono</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>El Wi-Fi es menos estable que el USB</translation>
    </message>
</context>
<context>
    <name>CountDownImageMessageDialog</name>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the notice once its count-down has run out.</extracomment>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>Device</name>
    <message>
        <source>QUIB+ | %1</source>
        <translation>QUIB+ | %1</translation>
    </message>
    <message>
        <source>USB debugging (Security settings)</source>
        <translation>Depuración USB (configuración de seguridad)</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>Si no, los dispositivos Xiaomi no pueden simular pulsaciones de teclas</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Concede el permiso</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>¿Instalar el APK en tu teléfono?</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>Desactivando el sonido</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>¿Instalar la app para transmitir el sonido?</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>Esta app sirve para transmitir el sonido. Si cancelas, no se transmitirá el sonido. Algunas apps no tendrán sonido por sus propias limitaciones.</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>Activando el sonido</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>Desactivar cursor del ratón</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>¿Instalar la app para mostrar el cursor?</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>Esta app sirve para mostrar el cursor en tu teléfono. Si cancelas, el cursor del ratón no se mostrará en el teléfono</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>Activar cursor del ratón</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>Instalando la app auxiliar, espera un momento</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>Instalando APK</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>Si no hay sonido, vuelve a activarlo</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>¿Sigue sin sonido? Puede deberse a limitaciones de la app</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>Si no ves el cursor, abre la app QUIB+ en el teléfono y concede el permiso</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>La configuración no está disponible en esta versión</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>La ayuda no está disponible en esta versión</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>El editor de teclas no está disponible en esta versión</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>Configuración de la cruceta</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Posición %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Range %</source>
        <translation>Alcance %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>Desplazamiento arriba % (0.0 ~ 50.0)</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>Retraso al soltar (0 ~ 200 ms)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
</context>
<context>
    <name>ExtremeVideoScreen</name>
    <message>
        <source>The external viewer at %1 could not be started (%2).</source>
        <extracomment>%1: the viewer program&apos;s path; %2: the system&apos;s reason, in its own words.</extracomment>
        <translation>No se pudo iniciar el visor externo de %1 (%2).</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>No se encontró el visor externo.</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>El modo extremo lo busca en:
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>Coloca el visor ahí o desactiva el modo extremo en la configuración para ver la imagen sin él.</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>Si no se abre, copia el enlace en el navegador</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>Copiado al portapapeles</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>Huella de escena</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>Eliminar la posición seleccionada</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Añadir posición</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>Posición de toque % (Ctrl + P)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>Punto de muestra %1 (Ctrl + Alt + %1 o Ctrl + %1)</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>Punto %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>Color 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>Tolerancia 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>Color 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>Tolerancia 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>No caben más posiciones.</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>Configuración general</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>Activar/desactivar mapeo</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>Forzar cambio de escena</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>Activar/desactivar modo disparo</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Cambiar tecla</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>One-letter button that opens the key-map folder in the file browser; it is 24 x 24 pixels, so keep it to one letter or sign (D for directory).</extracomment>
        <translation>C</translation>
    </message>
</context>
<context>
    <name>GunSightPropertySetting</name>
    <message>
        <source>Shooting mode setting (Gun sight)</source>
        <translation>Configuración del modo disparo (mira)</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Posición del centro %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Límite</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Radio del límite %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Retraso de recentrado (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Soltar automáticamente</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Retraso para soltar (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>Sensibilidad (0.1 ~ 2.0)</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>Tipo de recentrado</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>Ve a [%1] para editarlo</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>Configuración general</translation>
    </message>
</context>
<context>
    <name>HelpContentView</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Preguntas frecuentes y contacto</translation>
    </message>
    <message>
        <source>Email:</source>
        <extracomment>Before the support&apos;s e-mail address, on the help page shown until the real one is loaded.</extracomment>
        <translation>Correo:</translation>
    </message>
</context>
<context>
    <name>HelperApkInstallDialog</name>
    <message>
        <source>Installing</source>
        <translation>Instalando</translation>
    </message>
    <message>
        <source>Please grant permission after complete</source>
        <translation>Concede el permiso al terminar</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>Escanea el código QR con tu teléfono y luego instálala.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Descargar&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>Asistente de QUIB+</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>Instalación completada</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Concede el permiso</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>Error de instalación</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>Falló, instálala manualmente</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>Falló la instalación automática</translation>
    </message>
</context>
<context>
    <name>KeyItemBase</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>Vista libre</translation>
    </message>
</context>
<context>
    <name>KeyItemScriptTap</name>
    <message>
        <source>Script</source>
        <extracomment>Kind of key in the editor&apos;s key list: runs a small script.</extracomment>
        <translation>Script</translation>
    </message>
</context>
<context>
    <name>KeyItemSmartTap</name>
    <message>
        <source>SmartTap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one of several places, chosen by what the screen shows.</extracomment>
        <translation>Toque inteligente</translation>
    </message>
</context>
<context>
    <name>KeyItemTap</name>
    <message>
        <source>Tap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one place of the screen.</extracomment>
        <translation>Toque</translation>
    </message>
</context>
<context>
    <name>KeyMapperManagerWindow</name>
    <message>
        <source>The game on the phone is not known yet, please try again in a moment</source>
        <translation>Aún no se sabe qué juego hay en el teléfono, inténtalo de nuevo en un momento</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nombre</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>Escena predeterminada</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>Rueda del ratón para deslizar</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>Mostrar punto rojo de mira</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Posición %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>Configuración de teclas</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>Tutorial de huellas de escena</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>Añadir script</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[Avanzado]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>Totalmente en blanco</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>Personalízalo según tus necesidades</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[Plantilla]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>Tocar y soltar ratón</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>Al pulsar la tecla, toca una posición y luego suelta el cursor del ratón</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>Tocar y soltar ratón (mantener)</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>Igual que el anterior, pero al soltar la tecla vuelve a tocar la misma posición y entra en modo disparo</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>Soltar el cursor del ratón un momento</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>Sale del modo disparo al pulsar la tecla y vuelve a entrar al soltarla</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>Pulsa [ %1 ] para activar/desactivar</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>Esta tecla ya está en uso.</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>No se pudo guardar</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>Guardado correctamente</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>Restaurar la configuración predeterminada</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>No se pudo restaurar</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>¿Quieres borrar todas las teclas de [ %1 ]?</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>¿Seguro que quieres eliminar la configuración de la nube?</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>¿Seguro que quieres eliminar tu configuración personalizada?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>Imágenes (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>No has seleccionado ningún archivo.</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>Hay una nueva configuración de teclas para esta app, ¿quieres cargarla?</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>Este juego no tiene configuración de teclas; sigue la guía para configurarlo rápido</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>¿Sobrescribir la configuración actual?</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[Editando]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>Escena_nueva</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>La escena predeterminada no se puede eliminar.</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>Eliminar [ %1 ]</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>El nombre de la escena solo admite los caracteres a-z y 0-9.</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ] ya existe</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>Guía</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Escenas</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>Configuración general</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>Huella de escena</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>Atajo de escena</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Cambiar tecla</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>Coord.</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>Cruceta</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>Alcance</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>Modo disparo</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>Act./Desact.</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>Límite</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>Vista libre</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>Añadir tecla de vista libre</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>Añadir tecla de vista libre</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>Otras teclas</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>Haz clic en la captura para añadir una tecla de toque</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>Añadir tecla de script</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>Añadir tecla inteligente</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>Escena</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>Nube</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>Abrir carpeta de configuración</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>Eliminar configuración personalizada</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>Eliminar el archivo de configuración personalizada si existe</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>Eliminar configuración de la nube descargada</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>Eliminar el archivo de configuración de la nube descargado</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>Añadir escena nueva</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>Importar archivo de captura</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>Captura desde el dispositivo</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>Mostrar puntero</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>Ocultar puntero</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>Descargar configuración</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>Subir configuración</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>Nueva</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Show touch</source>
        <translation>Mostrar toques</translation>
    </message>
    <message>
        <source>Hide touch</source>
        <translation>Ocultar toques</translation>
    </message>
    <message>
        <source>The phone is disconnected. Your changes are kept, and Save still stores them.</source>
        <translation>El teléfono está desconectado. Tus cambios se conservan y «Guardar» sigue guardándolos.</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>El teléfono está desconectado</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>El teléfono vuelve a estar conectado.</translation>
    </message>
</context>
<context>
    <name>KeyName</name>
    <message>
        <source>~</source>
        <extracomment>Label of the grave-accent key. Key names stay as they are: copy the text unchanged.</extracomment>
        <translation>~</translation>
    </message>
    <message>
        <source>Enter</source>
        <extracomment>Label of the Return key. Key names stay as they are: copy the text unchanged.</extracomment>
        <translation>Enter</translation>
    </message>
    <message>
        <source>`</source>
        <extracomment>Name of the grave-accent key in key maps: must stay unchanged.</extracomment>
        <translation>`</translation>
    </message>
    <message>
        <source>Return</source>
        <extracomment>Name of the Return key in key maps: must stay unchanged.</extracomment>
        <translation>Return</translation>
    </message>
</context>
<context>
    <name>KeyNodeProertySetting</name>
    <message>
        <source>Key setting</source>
        <translation>Configuración de la tecla</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Posición %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>Mantener y soltar</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>Solo tocar</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] solo se puede tocar: elige «Solo tocar» u otra tecla.</translation>
    </message>
</context>
<context>
    <name>LaunchWidget</name>
    <message>
        <source>QUIB+</source>
        <extracomment>The product name: keep it as it is.</extracomment>
        <translation>QUIB+</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Preguntas frecuentes y contacto</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>Gestor de conexiones</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Configuración general</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>No se encontró ningún dispositivo Android.</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>Connect %1</source>
        <translation>Conectando %1</translation>
    </message>
    <message>
        <source>Please update your graphics driver.</source>
        <translation>Actualiza el controlador de tu tarjeta gráfica.</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>Versión mínima de OpenGL: %1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>Versión actual de OpenGL: %1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>Hay que reiniciar para que la configuración surta efecto</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>Se desconectó el teléfono %1.</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>Configuración de la tecla de vista libre</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Posición del centro %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Límite</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Radio del límite %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Retraso de recentrado (ms)</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>Retraso de activación (ms)</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>Retraso de desactivación (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Soltar automáticamente</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Retraso para soltar (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>Sensibilidad (0.1 ~ 10.0)</translation>
    </message>
</context>
<context>
    <name>PanelForm</name>
    <message>
        <source>Back</source>
        <extracomment>Button: closes the panel.</extracomment>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>Tecla</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Cambiar tecla</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>QUIBToolBar</name>
    <message>
        <source>Connection manager</source>
        <translation>Gestor de conexiones</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Configuración general</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Preguntas frecuentes y contacto</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>Mostrar caja de herramientas</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>Hay que reiniciar para que la configuración surta efecto</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>Configuración de teclas</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>Mostrar/ocultar cursor del ratón</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>Activar/desactivar transmisión de sonido</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>Encender/apagar la pantalla del teléfono</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>Pantalla completa [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>Mostrar posición de teclas [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Subir volumen</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Bajar volumen</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>Barra de notificaciones</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>Botón de encendido</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>Más/menos herramientas</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>Ocultar caja de herramientas</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Recientes</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>Interruptor del mapeo de teclas</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>Elegir color</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Propiedad</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Alfa</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>False</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>QwertyDialog</name>
    <message>
        <source>Forward (FMB)</source>
        <translation>Adelante (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>Atrás (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>Elige la tecla que quieres asignar</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>La tecla [ %1 ] ya está en uso.</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Puedes usar un &lt;span style=&quot; color:#0cc6e9;&quot;&gt;atajo de teclado&lt;/span&gt; para cambiar de escena o hacer clic en el &lt;span style=&quot; color:#0cc6e9;&quot;&gt;botón de la caja de herramientas&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Atajo &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>Visor de QUIB+</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>Configuración de la tecla de script</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>Al pulsar</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>Al soltar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>Escribe las acciones mientras la tecla está pulsada.</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>Escribe las acciones al soltar la tecla.</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### Comandos</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>Toca la pantalla una vez</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>Retrasa la siguiente acción (n) ms</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>Entra en modo disparo</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>Sale del modo disparo</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>Activa la escena que indiques.</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>El código se puede seleccionar.</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>Tutorial y ejemplos</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>Estas líneas no se entienden y no se guardan:</translation>
    </message>
    <message>
        <source>/a/l/script-keys-tutorial-en/</source>
        <extracomment>Path of the script tutorial on the web site. Keep it unless the site has a page in this language.</extracomment>
        <translation>/a/l/script-keys-tutorial-en/</translation>
    </message>
</context>
<context>
    <name>SelfUpdate</name>
    <message>
        <source>An interrupted update was finished; QUIB+ runs the new version.</source>
        <translation>Se completó una actualización interrumpida; QUIB+ ejecuta la nueva versión.</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>Una actualización se interrumpió, así que QUIB+ sigue en la versión %1.</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>La nueva versión no se inició, así que QUIB+ volvió a la versión %1.</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>La actualización no se pudo instalar, así que QUIB+ sigue en la versión %1.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Buscar actualizaciones</translation>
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
        <translation>Orientación de pantalla</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>Ventana siempre encima</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Mantener pantalla encendida</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>Posición de teclas</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>Contador FPS</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>Transparencia de teclas</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>Sensibilidad global del ratón</translation>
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
        <translation>FPS máx.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Máx.</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation>Mostrar el cursor en tu teléfono</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Prueba el modo móvil, sin retraso&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>Activar modo extremo</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>(Actívalo si hay mucho retraso)</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>Activar aceleración del teléfono</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>Subir los valores de rendimiento puede causar tirones</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>Una tasa de bits alta puede cortar la conexión con algunos teléfonos</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>Una resolución alta puede cortar la conexión con algunos teléfonos</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>Puedes mirar la pantalla del teléfono y jugar sin retraso</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>Modo móvil, sin retraso</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>Pulsa el botón de configuración para configurarla</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>Configuración de la tecla inteligente</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Posiciones</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Añadir posición</translation>
    </message>
    <message>
        <source>Position: (%1%, %2%)</source>
        <translation>Posición: (%1%, %2%)</translation>
    </message>
</context>
<context>
    <name>UpdateProcessDialog</name>
    <message>
        <source>upgrading</source>
        <translation>actualizando</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>Servicio de actualización</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>sin iniciar.</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>procesando.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>falló la descarga.</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>Falló la comprobación del archivo de actualización. Inténtalo de nuevo</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>Descarga completada, continúa con el siguiente paso</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>No se pudo iniciar la actualización. Inténtalo más tarde.</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>Esta copia de QUIB+ se ejecuta desde su carpeta de compilación y no se actualiza sola. Instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>Otros usuarios pueden modificar la carpeta %1, así que QUIB+ no se actualiza sola ahí. Guarda QUIB+ en una carpeta que solo tú puedas modificar, como %2, o instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>%1 no pertenece a QUIB+, así que QUIB+ no puede actualizarse sola mientras esté ahí. Elimínalo o instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>%1 pertenece al usuario %2, no a QUIB+, así que QUIB+ no puede actualizarse sola mientras esté ahí. Elimínalo o muévelo a otro sitio, o instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>%1 pertenece al usuario %2, no a QUIB+, así que QUIB+ no puede actualizarse sola mientras esté ahí, y solo %2 o un administrador pueden eliminarlo. Guarda QUIB+ en una carpeta que solo tú puedas modificar, como %3, o instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>QUIB+ está instalada en la carpeta del sistema %1 y no se actualiza sola ahí. Instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>La carpeta de QUIB+ también contiene %1, que no forma parte de QUIB+. Una actualización reemplaza la carpeta entera, así que QUIB+ no se actualiza sola ahí. Guarda QUIB+ en una carpeta propia, como %2, o instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>La carpeta de QUIB+ %1 pertenece al usuario %2, así que QUIB+ no la reemplaza. Guarda QUIB+ en una carpeta tuya, como %3, o instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ no puede actualizarse sola en %1: una actualización deja la nueva versión junto a esa carpeta, en %2, y no puedes escribir en %2. Mueve QUIB+ a una carpeta propia dentro de otra en la que puedas escribir, como %3, o instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>No puedes escribir en la carpeta de QUIB+ %1, así que QUIB+ no puede actualizarse sola ahí. Mueve QUIB+ a una carpeta propia dentro de otra en la que puedas escribir, como %2, o instala la nueva versión desde la página de descargas.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>QUIB+ no puede actualizarse sola: %1, que hace la actualización, falta o no se puede ejecutar. Instala la nueva versión desde la página de descargas.</translation>
    </message>
</context>
<context>
    <name>UpgradeTipsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>New version found</source>
        <translation>Nueva versión disponible</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>Versión nueva:</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>salir de pantalla completa</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>Escena</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>Pulsa [ %1 ] para activar/desactivar el modo disparo</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>Configuración rápida del mapeo de teclas</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>No se pudo cargar la página de mapeo de teclas</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>Comprueba que este equipo tenga conexión a internet y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>El servicio de mapeo de teclas no responde. Vuelve a intentarlo en un momento.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>Cerrar</translation>
    </message>
</context>
</TS>
