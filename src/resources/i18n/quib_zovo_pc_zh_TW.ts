<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>一旦可以連線，QUIB+ 就會自動連線。</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>尚未安裝 adb</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>QUIB+ 需要透過 adb 連線手機，但找不到 adb。請安裝 Debian 的 adb 套件（sudo apt install adb）。</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>請在手機上允許 USB 偵錯</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>手機 %1 正在等待你的授權：請解鎖手機，在「要允許 USB 偵錯嗎？」提示中輕觸「允許」。</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>手機處於離線狀態</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>adb 偵測到手機 %1，但無法與它通訊。請拔除後重新插上，或關閉再開啟 USB 偵錯。</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>無法存取手機</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>這台電腦不允許你使用手機 %1。請安裝 Debian 的 android-sdk-platform-tools-common 套件，然後重新插上手機。</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>adb 無法連線到它的伺服器</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>adb 在 %1 尋找它的伺服器，但那裡沒有任何回應。請用「adb start-server」啟動它，或檢查 ANDROID_ADB_SERVER_ADDRESS 和 ANDROID_ADB_SERVER_PORT。</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>adb 的伺服器沒有以 adb 的方式回應</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>adb 尋找伺服器的 %1 上有程式在回應，但它不是 adb 伺服器。請關閉占用此連接埠的程式，或用 ANDROID_ADB_SERVER_PORT 為 adb 指定另一個連接埠。</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>無法建立聲音傳輸服務</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>手機已停止傳送聲音</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>手機上的小幫手 App 沒有傳送聲音</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>完整支援</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>支援中</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>即將支援</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>教學</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>如何將 Android 手機連線到電腦</translation>
    </message>
    <message>
        <source>Email：</source>
        <translation>電子郵件：</translation>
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
        <translation>連線管理</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>正在連線到 %1</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>正在傳送手機伺服器：%1 / %2 kB</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>正在傳送手機伺服器...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>正在啟動手機伺服器...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>正在等待畫面...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>缺少手機伺服器檔案</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>傳送到手機的資料停滯</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>無法傳送手機伺服器</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>adb 沒有回應</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>手機拒絕了連線</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>沒有可用的本機連接埠</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>無法啟動手機伺服器</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>沒有收到手機的畫面</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>無法連線</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>如果仍然無效，請重新啟動 adb：關閉 QUIB+，然後在終端機中執行 &quot;adb kill-server&quot;。</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>請拔除手機後重新插上，然後再次連線。</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb 在 %2 秒內沒有向 %1 傳輸任何資料。</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb 無法將它複製到 %1。adb 訊息：%2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>請解鎖手機。</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>連線 %1 時，adb 在 %2 秒內沒有回應。</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>%1 拒絕了 QUIB+ 向 adb 要求的兩種通道。adb 訊息：%2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>請拔除手機後重新插上，或關閉再開啟 USB 偵錯。</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>其他程式佔用了 QUIB+ 提供給手機的本機連接埠。請關閉投影手機畫面的程式後再次連線。</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb 無法在 %1 上執行它。adb 訊息：%2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>請解鎖手機後再次連線；如果仍然失敗，請重新啟動手機。</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>手機伺服器正在 %1 上執行，但 %2 秒內沒有收到畫面。</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>無法連線到手機 %1。</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>手機伺服器已停止</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>請確認伺服器檔案是 QUIB+ 需要的 %1 版本：%2 中說明了方法。</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>QUIB+ 會將這個檔案傳送到手機以顯示其螢幕，它在以下位置尋找過：
%1

這個檔案是什麼、從哪裡取得以及如何檢查：%2</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>它在 %1 上啟動 %2 秒後結束，沒有任何輸出。</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>它在 %1 上啟動 %2 秒後結束。最後的輸出：%3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>手機伺服器正在 %1 上執行，但 %2 秒內沒有連線到 QUIB+。</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>%1 上的手機伺服器已連線，但 %2 秒內沒有告知螢幕尺寸。</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>%1 上的手機伺服器已連線，但在告知可顯示的螢幕尺寸之前就中斷了。</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>%1 上的手機伺服器在送出第一個畫面前就結束了畫面傳輸。</translation>
    </message>
</context>
<context>
    <name>ConnectionManagerWidget</name>
    <message>
        <source>Devices</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>Enable Wi-Fi support</source>
        <translation>啟用 Wi-Fi 連線</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>重新整理裝置</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>還是不行嗎？點此進行診斷</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[離線]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[已連線]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>Wi-Fi 連線交握失敗</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>中斷連線</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>Wi-Fi 連線的延遲可能較高</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>使用 Wi-Fi 時，建議在手機上開啟 [顯示滑鼠游標]</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>Wi-Fi 不如 USB 穩定</translation>
    </message>
</context>
<context>
    <name>CountDownImageMessageDialog</name>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the notice once its count-down has run out.</extracomment>
        <translation>確定</translation>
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
        <translation>USB 偵錯（安全性設定）</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>若未開啟，小米手機將無法模擬按鍵點擊</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>請授予權限</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>要在手機上安裝 APK 嗎？</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>正在關閉聲音</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>要安裝用來傳輸聲音的 App 嗎？</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>此 App 用來傳輸聲音。若取消，將不會傳輸聲音。部分 App 因本身限制會沒有聲音。</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>正在開啟聲音</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>關閉滑鼠游標</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>要安裝用來顯示游標的 App 嗎？</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>此 App 用來在手機上顯示游標。若取消，手機上將不會顯示滑鼠游標</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>開啟滑鼠游標</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>正在安裝小幫手 App，請稍候</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>正在安裝 APK</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>如果沒有聲音，請重新開啟</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>還是沒有聲音？可能是某些 App 的限制</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>如果沒有滑鼠游標，請開啟手機上的 QUIB+ App 並授予權限</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>此版本不提供設定功能</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>此版本不提供說明功能</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>此版本不提供按鍵編輯器</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>方向鍵設定</translation>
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
        <translation>範圍 %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>向上偏移 %（0.0 ~ 50.0）</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>放開延遲（0 ~ 200ms）</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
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
        <translation>無法啟動位於 %1 的外部檢視器（%2）。</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>找不到外部檢視器。</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>極速模式會在以下位置尋找它：
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>請把檢視器放到該位置，或在設定中關閉極速模式，不用檢視器也能看到畫面。</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>如果開啟失敗，請將連結複製到瀏覽器</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>已複製到剪貼簿</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>場景指紋</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>刪除選取的位置</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>新增位置</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>點擊位置 %（Ctrl + P）</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>取樣點 %1（Ctrl + Alt + %1 或 Ctrl + %1）</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>點位 %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>顏色 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>偏差 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>顏色 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>偏差 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>位置已滿。</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>全域設定</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>開啟/關閉按鍵對應</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>強制切換場景</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>開啟/關閉射擊模式</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>修改按鍵</translation>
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
        <translation>射擊模式設定（準星）</translation>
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
        <translation>邊界</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>邊界半徑 %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>回正延遲（ms）</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>自動放開</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>自動放開延遲（ms）</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>靈敏度（0.1 ~ 2.0）</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>回正方式</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>請前往 [%1] 修改</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>全域設定</translation>
    </message>
</context>
<context>
    <name>HelpContentView</name>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>常見問題與聯絡我們</translation>
    </message>
    <message>
        <source>Email:</source>
        <extracomment>Before the support&apos;s e-mail address, on the help page shown until the real one is loaded.</extracomment>
        <translation>電子郵件：</translation>
    </message>
</context>
<context>
    <name>HelperApkInstallDialog</name>
    <message>
        <source>Installing</source>
        <translation>安裝中</translation>
    </message>
    <message>
        <source>Please grant permission after complete</source>
        <translation>安裝完成後請授予權限</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>用手機掃描 QR 碼，然後安裝。</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;下載&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>QUIB+ 小幫手</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>安裝完成</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>請授予權限</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>安裝失敗</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>安裝失敗，請手動安裝</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>自動安裝失敗</translation>
    </message>
</context>
<context>
    <name>KeyItemBase</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>自由視角</translation>
    </message>
</context>
<context>
    <name>KeyItemScriptTap</name>
    <message>
        <source>Script</source>
        <extracomment>Kind of key in the editor&apos;s key list: runs a small script.</extracomment>
        <translation>腳本</translation>
    </message>
</context>
<context>
    <name>KeyItemSmartTap</name>
    <message>
        <source>SmartTap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one of several places, chosen by what the screen shows.</extracomment>
        <translation>智慧點擊</translation>
    </message>
</context>
<context>
    <name>KeyItemTap</name>
    <message>
        <source>Tap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one place of the screen.</extracomment>
        <translation>點擊</translation>
    </message>
</context>
<context>
    <name>KeyMapperManagerWindow</name>
    <message>
        <source>The game on the phone is not known yet, please try again in a moment</source>
        <translation>尚無法得知手機上執行的遊戲，請稍後再試</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>預設場景</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>滑鼠滾輪滑動</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>顯示紅點準星</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>位置 %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>按鍵設定</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>場景指紋教學</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>新增腳本</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[進階]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>完全空白</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>依照自己的需求自訂</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[範本]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>點擊並釋放滑鼠</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>按下按鍵時點擊一個位置，然後釋放滑鼠游標</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>點擊並釋放滑鼠（按住）</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>同上，但放開按鍵時會再點擊同一位置並進入射擊模式</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>暫時釋放滑鼠游標</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>按下按鍵時離開射擊模式，放開按鍵時進入射擊模式</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>按 [ %1 ] 開啟/關閉</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>此按鍵已被佔用。</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>儲存失敗</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>儲存成功</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>還原預設設定</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>還原失敗</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>確定要清除 [ %1 ] 的所有按鍵嗎</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>確定要刪除雲端設定嗎？</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>確定要刪除自訂設定嗎？</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>圖片 (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路徑</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>你沒有選擇任何檔案。</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>偵測到此 App 有新的按鍵設定，要載入嗎？</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>這個遊戲還沒有按鍵設定，請依照引導快速設定</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>要覆寫目前的設定嗎？</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[編輯中]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>New_scene</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>預設場景無法刪除。</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>刪除 [ %1 ]</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>場景名稱只能包含 a-z 和 0-9 字元。</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ] 已經存在</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>截圖</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>還原預設</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>引導</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>場景</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>全域設定</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>場景指紋</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>場景快速鍵</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>修改按鍵</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>座標</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>方向鍵</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>按鍵</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>範圍</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>射擊模式</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>開/關</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>邊界</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>自由視角</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>新增自由視角鍵</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>新增自由視角鍵</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>其他按鍵</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>點擊截圖即可新增點擊鍵</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>新增腳本鍵</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>新增智慧鍵</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>場景</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>裝置</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>雲端</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>開啟設定資料夾</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>刪除自訂設定</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>刪除自訂設定檔（如果存在）</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>刪除已下載的雲端設定</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>刪除已下載的雲端設定檔</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>新增場景</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>匯入截圖檔案</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>從裝置截圖</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>顯示指標位置</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>隱藏指標位置</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>下載設定</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>上傳設定</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>新增</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存新檔</translation>
    </message>
    <message>
        <source>Show touch</source>
        <translation>顯示觸控</translation>
    </message>
    <message>
        <source>Hide touch</source>
        <translation>隱藏觸控</translation>
    </message>
    <message>
        <source>The phone is disconnected. Your changes are kept, and Save still stores them.</source>
        <translation>手機已中斷連線。你的修改仍會保留，按「儲存」仍可儲存。</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>手機已中斷連線</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>手機已重新連線。</translation>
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
        <translation>按鍵設定</translation>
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
        <translation>類型</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>按住與放開</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>單擊</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] 只能單擊：請選擇「單擊」或其他按鍵。</translation>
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
        <translation>常見問題與聯絡我們</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>連線管理</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>全域設定</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>找不到 Android 裝置。</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>教學</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>連線中...</translation>
    </message>
    <message>
        <source>Connect %1</source>
        <translation>連線中 %1</translation>
    </message>
    <message>
        <source>Please update your graphics driver.</source>
        <translation>請更新顯示卡驅動程式。</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>OpenGL 最低版本：%1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>目前 OpenGL 版本：%1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>需要重新啟動設定才會生效</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>手機 %1 已中斷連線。</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>自由視角鍵設定</translation>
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
        <translation>邊界</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>邊界半徑 %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>回正延遲（ms）</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>啟用延遲（ms）</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>停用延遲（ms）</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>自動放開</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>自動放開延遲（ms）</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>靈敏度（0.1 ~ 10.0）</translation>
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
        <translation>儲存</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>觸發按鍵</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>修改按鍵</translation>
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
        <translation>確定</translation>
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
        <translation>連線管理</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>全域設定</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>常見問題與聯絡我們</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>顯示工具箱</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>需要重新啟動設定才會生效</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>按鍵設定</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>顯示/隱藏滑鼠游標</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>開啟/關閉聲音傳輸</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>開啟/關閉手機螢幕</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>全螢幕 [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>顯示按鍵位置 [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>音量加</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>音量減</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>通知欄</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>電源鍵</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>更多/更少工具</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>隱藏工具箱</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>多工</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主畫面</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>按鍵對應開關</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>選擇顏色</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>屬性</translation>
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
        <translation>紅</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>綠</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>藍</translation>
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
        <translation>前進鍵 (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>後退鍵 (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>選擇對應按鍵</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>[ %1 ] 鍵已被佔用。</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;你可以使用&lt;span style=&quot; color:#0cc6e9;&quot;&gt;快速鍵&lt;/span&gt;切換按鍵場景，或點擊&lt;span style=&quot; color:#0cc6e9;&quot;&gt;工具箱中的按鈕&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;快速鍵 &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>QUIB+ 檢視器</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>腳本鍵設定</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>按下時</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>放開時</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>寫下按鍵按下時要執行的動作。</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>寫下按鍵放開時要執行的動作。</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### 指令</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>在螢幕上點擊一次</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>讓下一個動作延後 (n) 毫秒</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>進入射擊模式</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>離開射擊模式</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>啟用你設定的場景。</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>程式碼可以選取複製。</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>教學與範例</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>以下幾行無法辨識，不會儲存：</translation>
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
        <translation>已完成被中斷的更新；QUIB+ 正在執行新版本。</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>更新被中斷，QUIB+ 仍在執行版本 %1。</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>新版本未能啟動，QUIB+ 已回復到版本 %1。</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>無法安裝更新，QUIB+ 仍在執行版本 %1。</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>老闆鍵</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation>螢幕方向</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>自然</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>視窗置頂</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>保持螢幕開啟</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>顯示按鍵位置</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>顯示 FPS</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>顯示統計資訊</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>按鍵透明度</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>全域滑鼠靈敏度</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>效能</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>位元率</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解析度</translation>
    </message>
    <message>
        <source>Max FPS</source>
        <translation>最高幀率</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation>在手機上顯示滑鼠游標</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;試試手機模式，零延遲&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>啟用極速模式</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>（延遲較高時啟用）</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>啟用手機加速</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>調高效能參數可能會造成卡頓</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>高位元率可能導致部分手機連線當機</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>高解析度可能導致部分手機連線當機</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>你可以看著手機螢幕玩，完全沒有延遲</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>手機模式，零延遲</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>點擊設定按鈕進行設定</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>智慧鍵設定</translation>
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
        <translation>新增位置</translation>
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
        <translation>升級中</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>更新服務</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>尚未開始。</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>處理中.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>下載失敗。</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>升級檔案驗證失敗，請再試一次</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>下載完成，請進行下一步</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>無法啟動更新，請稍後再試。</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>此 QUIB+ 是從建置資料夾執行的，不會自行更新。請從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>其他使用者可以變更資料夾 %1，因此 QUIB+ 不會在那裡自行更新。請將 QUIB+ 放在只有你能變更的資料夾中（例如 %2），或從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>%1 不屬於 QUIB+，它存在期間 QUIB+ 無法自行更新。請將其刪除，或從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>%1 屬於使用者 %2，不屬於 QUIB+，它存在期間 QUIB+ 無法自行更新。請將其刪除或移到別處，或從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>%1 屬於使用者 %2，不屬於 QUIB+，它存在期間 QUIB+ 無法自行更新，而且只有 %2 或管理員才能刪除它。請將 QUIB+ 放在只有你能變更的資料夾中（例如 %3），或從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>QUIB+ 安裝在系統資料夾 %1 中，不會在那裡自行更新。請從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>QUIB+ 的資料夾中還有 %1，它不屬於 QUIB+。更新會取代整個資料夾，因此 QUIB+ 不會在那裡自行更新。請將 QUIB+ 放在專屬的資料夾中（例如 %2），或從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ 的資料夾 %1 屬於使用者 %2，因此 QUIB+ 不會取代它。請將 QUIB+ 放在你自己的資料夾中（例如 %3），或從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ 無法在 %1 中自行更新：更新會把新版本放在該資料夾旁邊，也就是 %2 中，而你無法寫入 %2。請將 QUIB+ 移到一個你能寫入的資料夾內的專屬資料夾中（例如 %3），或從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>你無法寫入 QUIB+ 的資料夾 %1，因此 QUIB+ 無法在那裡自行更新。請將 QUIB+ 移到一個你能寫入的資料夾內的專屬資料夾中（例如 %2），或從下載頁面安裝新版本。</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>QUIB+ 無法自行更新：執行更新的 %1 不存在或無法執行。請從下載頁面安裝新版本。</translation>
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
        <translation>發現新版本</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>以後再說</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>升級版本：</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>離開全螢幕</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>場景</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>按 [ %1 ] 開啟/關閉射擊模式</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>快速設定按鍵</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>無法載入按鍵設定頁面</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>請確認這台電腦已連上網路，然後再試一次。</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>再試一次</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>按鍵設定服務沒有回應。請稍後再試一次。</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>關閉</translation>
    </message>
</context>
</TS>
