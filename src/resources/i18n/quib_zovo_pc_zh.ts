<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>一旦可以连接，QUIB+ 就会自动连接。</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>未安装 adb</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>QUIB+ 需要通过 adb 连接手机，但未找到 adb。请安装 Debian 的 adb 软件包（sudo apt install adb）。</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>请在手机上允许 USB 调试</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>手机 %1 正在等待你的授权：请解锁手机，在“允许 USB 调试吗？”提示中点按“允许”。</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>手机处于离线状态</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>adb 能看到手机 %1，但无法与它通信。请拔下后重新插上，或关闭再打开 USB 调试。</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>无法访问手机</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>这台电脑不允许你使用手机 %1。请安装 Debian 的 android-sdk-platform-tools-common 软件包，然后重新插上手机。</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>adb 无法连接到它的服务器</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>adb 在 %1 查找它的服务器，但那里没有任何应答。请用“adb start-server”启动它，或检查 ANDROID_ADB_SERVER_ADDRESS 和 ANDROID_ADB_SERVER_PORT。</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>adb 的服务器没有按 adb 的方式应答</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>adb 查找服务器的 %1 上有程序在应答，但它不是 adb 服务器。请关闭占用此端口的程序，或用 ANDROID_ADB_SERVER_PORT 为 adb 指定另一个端口。</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>无法创建声音传输服务</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>手机已停止发送声音</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>手机上的助手应用没有发送声音</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>完美支持</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>适配中</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>即将支持</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>教程</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>如何将安卓手机连接到电脑</translation>
    </message>
    <message>
        <source>Email：</source>
        <translation>邮箱：</translation>
    </message>
</context>
<context>
    <name>ConnectingPage</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>连接管理</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>正在连接 %1</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>正在发送手机服务端：%1 / %2 kB</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>正在发送手机服务端...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>正在启动手机服务端...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>正在等待画面...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>缺少手机服务端文件</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>向手机发送数据停滞</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>无法发送手机服务端</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>adb 没有响应</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>手机拒绝了连接</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>没有空闲的本地端口</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>无法启动手机服务端</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>没有收到手机的画面</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>无法连接</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>如果仍然无效，请重启 adb：关闭 QUIB+，然后在终端中运行 &quot;adb kill-server&quot;。</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>请拔下手机后重新插上，然后再次连接。</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb 在 %2 秒内没有向 %1 传输任何数据。</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb 无法将它复制到 %1。adb 提示：%2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>请解锁手机。</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>连接 %1 时，adb 在 %2 秒内没有响应。</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>%1 拒绝了 QUIB+ 向 adb 请求的两种隧道。adb 提示：%2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>请拔下手机后重新插上，或关闭再打开 USB 调试。</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>其他程序占用了 QUIB+ 提供给手机的本地端口。请关闭投屏类程序后再次连接。</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb 无法在 %1 上运行它。adb 提示：%2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>请解锁手机后再次连接；如果仍然失败，请重启手机。</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>手机服务端正在 %1 上运行，但 %2 秒内没有收到画面。</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>无法连接到手机 %1。</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>手机服务端已停止</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>请确认服务端文件是 QUIB+ 需要的 %1 版本：%2 中说明了方法。</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>QUIB+ 会把这个文件发送到手机以显示其屏幕，它在以下位置查找过：
%1

这个文件是什么、从哪里获取以及如何检查：%2</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>它在 %1 上启动 %2 秒后结束，没有任何输出。</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>它在 %1 上启动 %2 秒后结束。最后的输出：%3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>手机服务端正在 %1 上运行，但 %2 秒内没有连接到 QUIB+。</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>%1 上的手机服务端已连接，但 %2 秒内没有告知屏幕尺寸。</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>%1 上的手机服务端已连接，但在告知可显示的屏幕尺寸之前就断开了。</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>%1 上的手机服务端在发出第一帧画面前就结束了画面传输。</translation>
    </message>
</context>
<context>
    <name>ConnectionManagerWidget</name>
    <message>
        <source>Devices</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Enable Wi-Fi support</source>
        <translation>启用 Wi-Fi 连接</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>刷新设备</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>仍然无法使用？点击进行诊断</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[离线]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[已连接]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>Wi-Fi 连接握手失败</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>Wi-Fi 连接可能会有更高的延迟</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>使用 Wi-Fi 时，建议在手机上开启 [显示鼠标指针]</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>Wi-Fi 不如 USB 稳定</translation>
    </message>
</context>
<context>
    <name>CountDownImageMessageDialog</name>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the notice once its count-down has run out.</extracomment>
        <translation>确定</translation>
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
        <translation>USB 调试（安全设置）</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>如果不开启，小米手机将无法模拟按键点击</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>请授予权限</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>要在手机上安装 APK 吗？</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>正在关闭声音</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>要安装用于传输声音的应用吗？</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>此应用用于传输声音。取消后将不会传输声音。部分应用因自身限制不会有声音。</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>正在开启声音</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>关闭鼠标指针</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>要安装用于显示指针的应用吗？</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>此应用用于在手机上显示指针。取消后手机上将不会显示鼠标指针</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>开启鼠标指针</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>正在安装助手应用，请稍候</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>正在安装 APK</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>如果没有声音，请重新开启</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>仍然没有声音？可能是某些应用的限制</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>如果没有鼠标指针，请打开手机上的 QUIB+ 应用并授予权限</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>此版本不提供设置功能</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>此版本不提供帮助功能</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>此版本不提供键位编辑器</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>方向键设置</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>位置 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Range %</source>
        <translation>范围 %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>向上偏移 %（0.0 ~ 50.0）</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>松开延迟（0 ~ 200ms）</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
</context>
<context>
    <name>ExtremeVideoScreen</name>
    <message>
        <source>The external viewer at %1 could not be started (%2).</source>
        <extracomment>%1: the viewer program&apos;s path; %2: the system&apos;s reason, in its own words.</extracomment>
        <translation>无法启动位于 %1 的外部查看器（%2）。</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>未找到外部查看器。</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>极速模式会在以下位置查找它：
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>请把查看器放到该位置，或在设置中关闭极速模式，不用查看器也能看到画面。</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>如果打开失败，请将链接复制到浏览器</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>已复制到剪贴板</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>场景指纹</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>删除选中的位置</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>添加新位置</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>点击位置 %（Ctrl + P）</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>采样点 %1（Ctrl + Alt + %1 或 Ctrl + %1）</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>点位 %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>颜色 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>偏差 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>颜色 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>偏差 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>位置已满。</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>全局设置</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>开启/关闭键位映射</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>强制切换场景</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>开启/关闭射击模式</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>修改按键</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>One-letter button that opens the key-map folder in the file browser; it is 24 x 24 pixels, so keep it to one letter or sign (D for directory).</extracomment>
        <translation>目</translation>
    </message>
</context>
<context>
    <name>GunSightPropertySetting</name>
    <message>
        <source>Shooting mode setting (Gun sight)</source>
        <translation>射击模式设置（准星）</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>中心位置 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>边界</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>边界半径 %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>回中延迟（ms）</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>自动松开</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>自动松开延迟（ms）</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>灵敏度（0.1 ~ 2.0）</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>回中方式</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>请前往 [%1] 修改</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>全局设置</translation>
    </message>
</context>
<context>
    <name>HelpContentView</name>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>常见问题与联系我们</translation>
    </message>
    <message>
        <source>Email:</source>
        <extracomment>Before the support&apos;s e-mail address, on the help page shown until the real one is loaded.</extracomment>
        <translation>邮箱：</translation>
    </message>
</context>
<context>
    <name>HelperApkInstallDialog</name>
    <message>
        <source>Installing</source>
        <translation>正在安装</translation>
    </message>
    <message>
        <source>Please grant permission after complete</source>
        <translation>安装完成后请授予权限</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>用手机扫描二维码，然后进行安装。</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;下载&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>QUIB+ 助手</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>安装完成</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>请授予权限</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>安装失败</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>安装失败，请手动安装</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>自动安装失败</translation>
    </message>
</context>
<context>
    <name>KeyItemBase</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>自由视角</translation>
    </message>
</context>
<context>
    <name>KeyItemScriptTap</name>
    <message>
        <source>Script</source>
        <extracomment>Kind of key in the editor&apos;s key list: runs a small script.</extracomment>
        <translation>脚本</translation>
    </message>
</context>
<context>
    <name>KeyItemSmartTap</name>
    <message>
        <source>SmartTap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one of several places, chosen by what the screen shows.</extracomment>
        <translation>智能点击</translation>
    </message>
</context>
<context>
    <name>KeyItemTap</name>
    <message>
        <source>Tap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one place of the screen.</extracomment>
        <translation>点击</translation>
    </message>
</context>
<context>
    <name>KeyMapperManagerWindow</name>
    <message>
        <source>The game on the phone is not known yet, please try again in a moment</source>
        <translation>暂时还不知道手机上运行的游戏，请稍后再试</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>默认场景</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>鼠标滚轮滑动</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>显示红点准星</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>位置 %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>键位设置</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>场景指纹教程</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>添加脚本</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[高级]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>完全空白</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>用户根据自己的需要自定义</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[模板]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>点击并释放鼠标</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>按下按键时点击一个位置，然后释放鼠标指针</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>点击并释放鼠标（按住）</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>同上，但在松开按键时会再次点击同一位置并进入射击模式</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>临时释放鼠标指针</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>按下按键时退出射击模式，松开按键时进入射击模式</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>按 [ %1 ] 开启/关闭</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>此按键已被占用。</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>恢复默认配置</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>恢复失败</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>确定要清空 [ %1 ] 的所有按键吗</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>确定要删除云端配置吗？</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>确定要删除自定义配置吗？</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>图片 (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>你没有选择任何文件。</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>检测到此应用有新的键位配置，要加载吗？</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>该游戏还没有键位配置，请按照引导快速配置</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>要覆盖当前配置吗？</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[编辑中]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>New_scene</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>默认场景不能删除。</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>删除 [ %1 ]</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>场景名称只能包含 a-z 和 0-9 字符。</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ] 已存在</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>截图</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清空</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>恢复默认</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>引导</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>全局配置</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>场景指纹</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>场景快捷键</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>修改按键</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>坐标</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>方向键</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>按键</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>范围</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>射击模式</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>开/关</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>边界</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>自由视角</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>添加自由视角键</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>添加自由视角键</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>其他按键</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>点击截图添加点击键</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>添加脚本键</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>添加智能键</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>文件</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>场景</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>设备</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>云端</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>打开配置文件夹</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>删除自定义配置</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>删除自定义配置文件（如果存在）</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>删除已下载的云端配置</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>删除已下载的云端配置文件</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>添加新场景</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>导入截图文件</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>从设备截图</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>显示指针位置</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>隐藏指针位置</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>下载配置</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>上传配置</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Show touch</source>
        <translation>显示触摸</translation>
    </message>
    <message>
        <source>Hide touch</source>
        <translation>隐藏触摸</translation>
    </message>
    <message>
        <source>The phone is disconnected. Your changes are kept, and Save still stores them.</source>
        <translation>手机已断开连接。你的修改仍然保留，点击“保存”仍可存储。</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>手机已断开连接</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>手机已重新连接。</translation>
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
        <translation>按键设置</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>位置 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>按住与松开</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>单击</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] 只能单击：请选择“单击”或其他按键。</translation>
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
        <translation>常见问题与联系我们</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>连接管理</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>全局设置</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>未找到安卓设备。</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>教程</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>连接中...</translation>
    </message>
    <message>
        <source>Connect %1</source>
        <translation>连接中 %1</translation>
    </message>
    <message>
        <source>Please update your graphics driver.</source>
        <translation>请更新显卡驱动。</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>OpenGL 最低版本：%1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>当前 OpenGL 版本：%1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>需要重启后设置才能生效</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>手机 %1 已断开连接。</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>自由视角键设置</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>中心位置 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>边界</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>边界半径 %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>回中延迟（ms）</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>激活延迟（ms）</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>取消激活延迟（ms）</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>自动松开</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>自动松开延迟（ms）</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>灵敏度（0.1 ~ 10.0）</translation>
    </message>
</context>
<context>
    <name>PanelForm</name>
    <message>
        <source>Back</source>
        <extracomment>Button: closes the panel.</extracomment>
        <translation>返回</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>触发按键</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>修改按键</translation>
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
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
</context>
<context>
    <name>QUIBToolBar</name>
    <message>
        <source>Connection manager</source>
        <translation>连接管理</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>全局设置</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>常见问题与联系我们</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>显示工具箱</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>需要重启后设置才能生效</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>键位设置</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>显示/隐藏鼠标指针</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>开启/关闭声音传输</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>打开/关闭手机屏幕</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>全屏 [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>显示按键位置 [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>音量加</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>音量减</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>通知栏</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>电源键</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>更多/更少工具</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>隐藏工具箱</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>多任务</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>键位映射开关</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>选择颜色</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>Red</source>
        <translation>红</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>True</source>
        <translation>是</translation>
    </message>
    <message>
        <source>False</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>QwertyDialog</name>
    <message>
        <source>Forward (FMB)</source>
        <translation>前进键 (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>后退键 (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>选择映射按键</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>[ %1 ] 键已被占用。</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;你可以使用&lt;span style=&quot; color:#0cc6e9;&quot;&gt;快捷键&lt;/span&gt;切换键位场景，或点击&lt;span style=&quot; color:#0cc6e9;&quot;&gt;工具箱中的按钮&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;快捷键 &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>QUIB+ 查看器</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>脚本键设置</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>按下时</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>松开时</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>写下按键按下时要执行的动作。</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>写下按键松开时要执行的动作。</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### 命令</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>在屏幕上点击一次</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>让下一个动作延后 (n) 毫秒</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>进入射击模式</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>退出射击模式</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>激活你设置的场景。</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>代码可以选中复制。</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>教程与示例</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>以下行无法识别，不会被保存：</translation>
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
        <translation>已完成被中断的更新；QUIB+ 正在运行新版本。</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>更新被中断，QUIB+ 仍在运行版本 %1。</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>新版本未能启动，QUIB+ 已恢复到版本 %1。</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>无法安装更新，QUIB+ 仍在运行版本 %1。</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>老板键</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation>屏幕方向</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>自然</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>窗口置顶</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>保持屏幕常亮</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>显示按键位置</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>显示 FPS</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>显示统计信息</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>按键透明度</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>全局鼠标灵敏度</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>性能</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>码率</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Max FPS</source>
        <translation>最高帧率</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation>在手机上显示鼠标指针</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;试试手机模式，零延迟&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>启用极速模式</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>（延迟较高时启用）</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>启用手机加速</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>调高性能参数可能会造成卡顿</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>高码率可能导致部分手机连接崩溃</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>高分辨率可能导致部分手机连接崩溃</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>你可以看着手机屏幕玩，完全没有延迟</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>手机模式，零延迟</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>点击设置按钮进行设置</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>智能键设置</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>添加新位置</translation>
    </message>
    <message>
        <source>Position: (%1%, %2%)</source>
        <translation>位置：(%1%, %2%)</translation>
    </message>
</context>
<context>
    <name>UpdateProcessDialog</name>
    <message>
        <source>upgrading</source>
        <translation>正在升级</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>更新服务</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>尚未开始。</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>处理中.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>下载失败。</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>升级文件校验失败，请重试</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>下载完成，请进行下一步</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>无法启动更新，请稍后再试。</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>此 QUIB+ 从构建文件夹运行，不会自行更新。请从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>其他用户可以更改文件夹 %1，因此 QUIB+ 不会在那里自行更新。请将 QUIB+ 放在只有你能更改的文件夹中（例如 %2），或从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>%1 不属于 QUIB+，它存在期间 QUIB+ 无法自行更新。请将其删除，或从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>%1 属于用户 %2，不属于 QUIB+，它存在期间 QUIB+ 无法自行更新。请将其删除或移到别处，或从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>%1 属于用户 %2，不属于 QUIB+，它存在期间 QUIB+ 无法自行更新，而且只有 %2 或管理员才能删除它。请将 QUIB+ 放在只有你能更改的文件夹中（例如 %3），或从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>QUIB+ 安装在系统文件夹 %1 中，不会在那里自行更新。请从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>QUIB+ 的文件夹中还有 %1，它不属于 QUIB+。更新会替换整个文件夹，因此 QUIB+ 不会在那里自行更新。请将 QUIB+ 放在单独的文件夹中（例如 %2），或从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ 的文件夹 %1 属于用户 %2，因此 QUIB+ 不会替换它。请将 QUIB+ 放在你自己的文件夹中（例如 %3），或从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ 无法在 %1 中自行更新：更新会把新版本放在该文件夹旁边，即 %2 中，而你无法写入 %2。请将 QUIB+ 移到一个你能写入的文件夹内的单独文件夹中（例如 %3），或从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>你无法写入 QUIB+ 的文件夹 %1，因此 QUIB+ 无法在那里自行更新。请将 QUIB+ 移到一个你能写入的文件夹内的单独文件夹中（例如 %2），或从下载页面安装新版本。</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>QUIB+ 无法自行更新：执行更新的 %1 不存在或无法运行。请从下载页面安装新版本。</translation>
    </message>
</context>
<context>
    <name>UpgradeTipsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>New version found</source>
        <translation>发现新版本</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>以后再说</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>升级版本：</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>退出全屏</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>场景</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>按 [ %1 ] 开启/关闭射击模式</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>快速配置键位</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>无法加载键位配置页面</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>请检查这台电脑是否已联网，然后重试。</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>重试</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>键位配置服务没有响应。请稍后重试。</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>关闭</translation>
    </message>
</context>
</TS>
