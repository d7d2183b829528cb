<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>接続できるようになると、QUIB+ が自動で接続します。</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>adb がインストールされていません</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>QUIB+ は adb を通じてスマホに接続しますが、adb が見つかりませんでした。Debian の adb パッケージをインストールしてください（sudo apt install adb）。</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>スマホで USB デバッグを許可してください</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>スマホ %1 が許可を待っています。ロックを解除し、「USB デバッグを許可しますか？」で「許可」をタップしてください。</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>スマホがオフラインです</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>adb はスマホ %1 を認識していますが、通信できません。ケーブルを抜き差しするか、USB デバッグをオフにしてからオンにしてください。</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>スマホにアクセスできません</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>このコンピューターではスマホ %1 を使う権限がありません。Debian の android-sdk-platform-tools-common パッケージをインストールし、スマホを接続し直してください。</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>adb がサーバーに接続できません</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>adb は %1 でサーバーを探していますが、応答がありません。「adb start-server」で起動するか、ANDROID_ADB_SERVER_ADDRESS と ANDROID_ADB_SERVER_PORT を確認してください。</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>adb のサーバーが adb として応答しません</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>adb がサーバーを探している %1 で何かが応答していますが、adb のサーバーではありません。このポートを使っているプログラムを閉じるか、ANDROID_ADB_SERVER_PORT で adb に別のポートを指定してください。</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>サウンド転送サービスを作成できません</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>スマホからのサウンド送信が止まりました</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>スマホのヘルパーアプリがサウンドを送信していません</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>完全対応</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>対応中</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>今後対応予定</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>チュートリアル</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>Android スマホを PC に接続する方法</translation>
    </message>
    <message>
        <source>Email：</source>
        <translation>メール：</translation>
    </message>
</context>
<context>
    <name>ConnectingPage</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>接続マネージャー</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>%1 に接続中</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>スマホ用サーバーを送信中: %1 / %2 kB</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>スマホ用サーバーを送信中...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>スマホ用サーバーを起動中...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>画面を待っています...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>スマホ用サーバーのファイルがありません</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>スマホへの送信が止まりました</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>スマホ用サーバーを送信できませんでした</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>adb が応答しません</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>スマホが接続を拒否しました</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>空いているローカルポートがありません</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>スマホ用サーバーを起動できませんでした</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>スマホから画面が届きませんでした</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>接続できませんでした</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>それでも解決しない場合は adb を再起動してください: QUIB+ を閉じ、端末で &quot;adb kill-server&quot; を実行します。</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>スマホのケーブルを抜き差ししてから、もう一度接続してください。</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb は %2 秒間 %1 へ何も転送しませんでした。</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb は %1 へコピーできませんでした。adb のメッセージ: %2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>スマホのロックを解除してください。</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>%1 への接続中、adb は %2 秒間応答しませんでした。</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>%1 は QUIB+ が adb に求めた 2 種類のトンネルをどちらも拒否しました。adb のメッセージ: %2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>スマホのケーブルを抜き差しするか、USB デバッグをオフにしてからオンにしてください。</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>QUIB+ がスマホに提供するローカルポートを他のプログラムが使用しています。スマホ画面を表示するプログラムを閉じて、もう一度接続してください。</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb は %1 でそれを実行できませんでした。adb のメッセージ: %2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>スマホのロックを解除してもう一度接続してください。それでも失敗する場合はスマホを再起動してください。</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>スマホ用サーバーは %1 で動いていますが、%2 秒以内に画面が届きませんでした。</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>スマホ %1 に接続できませんでした。</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>スマホ用サーバーが停止しました</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>サーバーのファイルが QUIB+ の必要とするバージョン %1 か確認してください。方法は %2 に書かれています。</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>QUIB+ はスマホの画面を表示するためにこのファイルをスマホへ送ります。次の場所を探しました:
%1

このファイルが何か、入手先と確認方法は %2 に書かれています。</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>%1 で起動から %2 秒後に、何も表示せずに終了しました。</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>%1 で起動から %2 秒後に終了しました。最後の出力: %3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>スマホ用サーバーは %1 で動いていますが、%2 秒以内に QUIB+ へ接続しませんでした。</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>%1 のスマホ用サーバーは接続しましたが、%2 秒以内に画面サイズを伝えませんでした。</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>%1 のスマホ用サーバーは接続しましたが、表示できる画面サイズを伝える前に切断しました。</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>%1 のスマホ用サーバーは最初の画面を送る前に画面の送信を終えました。</translation>
    </message>
</context>
<context>
    <name>ConnectionManagerWidget</name>
    <message>
        <source>Devices</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Enable Wi-Fi support</source>
        <translation>Wi-Fi 接続を有効にする</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>デバイスを更新</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>まだうまくいきませんか？ クリックして診断</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[オフライン]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[接続済み]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>Wi-Fi 接続のハンドシェイクに失敗しました</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>Wi-Fi 接続は遅延が大きくなることがあります</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>Wi-Fi を使うときは、スマホで [マウスカーソルを表示] をオンにすることをおすすめします</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>Wi-Fi は USB より不安定です</translation>
    </message>
</context>
<context>
    <name>CountDownImageMessageDialog</name>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the notice once its count-down has run out.</extracomment>
        <translation>OK</translation>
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
        <translation>USB デバッグ（セキュリティ設定）</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>オンにしないと、Xiaomi 端末ではキーのタップを再現できません</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>権限を許可してください</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>スマホに APK をインストールしますか？</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>サウンドをオフにしています</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>サウンド転送用のアプリをインストールしますか？</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>このアプリはサウンドの転送に使います。キャンセルするとサウンドは転送されません。アプリによっては制限のため音が出ません。</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>サウンドをオンにしています</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>マウスカーソルをオフ</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>カーソル表示用のアプリをインストールしますか？</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>このアプリはスマホにカーソルを表示するために使います。キャンセルするとスマホにマウスカーソルは表示されません</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>マウスカーソルをオン</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>ヘルパーアプリをインストールしています。しばらくお待ちください</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>APK をインストール中</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>音が出ない場合は、もう一度オンにしてください</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>まだ音が出ませんか？ アプリの制限が原因かもしれません</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>マウスカーソルが出ない場合は、スマホで QUIB+ アプリを起動して権限を許可してください</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>このビルドでは設定を利用できません</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>このビルドではヘルプを利用できません</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>このビルドではキーマッピングエディターを利用できません</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>十字キー設定</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>位置 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Range %</source>
        <translation>範囲 %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>上方向オフセット %（0.0 ~ 50.0）</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>離す遅延（0 ~ 200ms）</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>その他</translation>
    </message>
</context>
<context>
    <name>ExtremeVideoScreen</name>
    <message>
        <source>The external viewer at %1 could not be started (%2).</source>
        <extracomment>%1: the viewer program&apos;s path; %2: the system&apos;s reason, in its own words.</extracomment>
        <translation>%1 にある外部ビューアーを起動できませんでした（%2）。</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>外部ビューアーが見つかりません。</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>エクストリームモードは次の場所を探します：
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>ビューアーをその場所に置くか、設定でエクストリームモードをオフにすると、ビューアーなしで画面を表示できます。</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>開けない場合は、リンクをブラウザにコピーしてください</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>クリップボードにコピーしました</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>シーン指紋</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>選択した位置を削除</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>位置を追加</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>タップ位置 %（Ctrl + P）</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>サンプリング点 %1（Ctrl + Alt + %1 または Ctrl + %1）</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>ポイント %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>色 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>許容差 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>色 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>許容差 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>位置がいっぱいです。</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>全体設定</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>キーマッピングのオン/オフ</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>シーンを強制切り替え</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>シューティングモードのオン/オフ</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>キーを変更</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>One-letter button that opens the key-map folder in the file browser; it is 24 x 24 pixels, so keep it to one letter or sign (D for directory).</extracomment>
        <translation>フ</translation>
    </message>
</context>
<context>
    <name>GunSightPropertySetting</name>
    <message>
        <source>Shooting mode setting (Gun sight)</source>
        <translation>シューティングモード設定（照準）</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>中心位置 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>境界</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>境界の半径 %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>中央に戻す遅延（ms）</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>自動で離す</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>自動で離す遅延（ms）</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>感度（0.1 ~ 2.0）</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>中央に戻す方式</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>[%1] で編集してください</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>全体設定</translation>
    </message>
</context>
<context>
    <name>HelpContentView</name>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>よくある質問・お問い合わせ</translation>
    </message>
    <message>
        <source>Email:</source>
        <extracomment>Before the support&apos;s e-mail address, on the help page shown until the real one is loaded.</extracomment>
        <translation>メール：</translation>
    </message>
</context>
<context>
    <name>HelperApkInstallDialog</name>
    <message>
        <source>Installing</source>
        <translation>インストール中</translation>
    </message>
    <message>
        <source>Please grant permission after complete</source>
        <translation>完了後に権限を許可してください</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>スマホで QR コードを読み取り、インストールしてください。</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;ダウンロード&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>QUIB+ ヘルパー</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>インストール完了</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>権限を許可してください</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>インストール失敗</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>失敗しました。手動でインストールしてください</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>自動インストールに失敗しました</translation>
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
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>フリールック</translation>
    </message>
</context>
<context>
    <name>KeyItemScriptTap</name>
    <message>
        <source>Script</source>
        <extracomment>Kind of key in the editor&apos;s key list: runs a small script.</extracomment>
        <translation>スクリプト</translation>
    </message>
</context>
<context>
    <name>KeyItemSmartTap</name>
    <message>
        <source>SmartTap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one of several places, chosen by what the screen shows.</extracomment>
        <translation>スマートタップ</translation>
    </message>
</context>
<context>
    <name>KeyItemTap</name>
    <message>
        <source>Tap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one place of the screen.</extracomment>
        <translation>タップ</translation>
    </message>
</context>
<context>
    <name>KeyMapperManagerWindow</name>
    <message>
        <source>The game on the phone is not known yet, please try again in a moment</source>
        <translation>スマホのゲームがまだ判別できません。少し待ってからもう一度お試しください</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>デフォルトシーン</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>マウスホイールでスワイプ</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>赤い点の照準を表示</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>位置 %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>キー設定</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>シーン指紋のチュートリアル</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>スクリプトを追加</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[上級]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>完全に空白</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>必要に応じて自由にカスタマイズ</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[テンプレート]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>タップしてマウスを解放</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>キーを押すと指定位置をタップし、マウスカーソルを解放します</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>タップしてマウスを解放（長押し）</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>上と同じですが、キーを離すと同じ位置をもう一度タップしてシューティングモードに入ります</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>マウスカーソルを一時的に解放</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>キーを押すとシューティングモードを抜け、キーを離すとシューティングモードに入ります</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>[ %1 ] でオン/オフ</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>このキーは使用中です。</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>保存に失敗しました</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>保存しました</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>デフォルト設定に戻す</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>元に戻せませんでした</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>[ %1 ] のキーをすべて消去しますか</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>クラウドの設定を削除しますか？</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>カスタム設定を削除しますか？</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>画像 (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>ファイルが選択されていません。</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>このアプリの新しいキー設定が見つかりました。読み込みますか？</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>このゲームにはキー設定がありません。ガイドに沿ってすばやく設定しましょう</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>現在の設定を上書きしますか？</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[編集中]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>New_scene</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>デフォルトシーンは削除できません。</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>[ %1 ] を削除</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>シーン名に使えるのは a-z と 0-9 の文字だけです。</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ] はすでに存在します</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>スクショ</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>すべて消去</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>初期設定に戻す</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>ガイド</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>シーン</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>全体設定</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>シーン指紋</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>シーンのショートカット</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>キーを変更</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>座標</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>十字キー</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>キー</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>範囲</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>シューティングモード</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>オン/オフ</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>境界</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>フリールック</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>フリールックキーを追加</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>フリールックキーを追加</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>その他のキー</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>スクショをクリックしてタップキーを追加</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>スクリプトキーを追加</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>スマートキーを追加</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>シーン</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>クラウド</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>設定フォルダーを開く</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>カスタム設定を削除</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>カスタム設定ファイルがあれば削除</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>ダウンロードしたクラウド設定を削除</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>ダウンロードしたクラウド設定ファイルを削除</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>シーンを追加</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>スクショファイルを読み込む</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>デバイスからスクショ</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>ポインターを表示</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>ポインターを隠す</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>設定をダウンロード</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>設定をアップロード</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>新規</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>ファイルを保存</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Show touch</source>
        <translation>タッチを表示</translation>
    </message>
    <message>
        <source>Hide touch</source>
        <translation>タッチを隠す</translation>
    </message>
    <message>
        <source>The phone is disconnected. Your changes are kept, and Save still stores them.</source>
        <translation>スマホとの接続が切れました。変更は保持されており、「保存」で保存できます。</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>スマホとの接続が切れています</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>スマホと再び接続しました。</translation>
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
        <translation>キー設定</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>位置 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>タイプ</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>押して離す</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>タップのみ</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] はタップしかできません：「タップのみ」か別のキーを選んでください。</translation>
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
        <translation>よくある質問・お問い合わせ</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>接続マネージャー</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>全体設定</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>Android デバイスが見つかりません。</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>チュートリアル</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>接続中...</translation>
    </message>
    <message>
        <source>Connect %1</source>
        <translation>接続中 %1</translation>
    </message>
    <message>
        <source>Please update your graphics driver.</source>
        <translation>グラフィックドライバーを更新してください。</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>OpenGL の最低バージョン：%1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>OpenGL の現在のバージョン：%1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>設定を反映するには再起動が必要です</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>スマホ %1 との接続が切れました。</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>フリールックキー設定</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>中心位置 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>境界</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>境界の半径 %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>中央に戻す遅延（ms）</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>有効化の遅延（ms）</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>無効化の遅延（ms）</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>自動で離す</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>自動で離す遅延（ms）</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>感度（0.1 ~ 10.0）</translation>
    </message>
</context>
<context>
    <name>PanelForm</name>
    <message>
        <source>Back</source>
        <extracomment>Button: closes the panel.</extracomment>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>起動キー</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>キーを変更</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
</context>
<context>
    <name>QUIBToolBar</name>
    <message>
        <source>Connection manager</source>
        <translation>接続マネージャー</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>全体設定</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>よくある質問・お問い合わせ</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>ツールボックスを表示</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>設定を反映するには再起動が必要です</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>キー設定</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>マウスカーソルの表示/非表示</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>サウンド転送のオン/オフ</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>スマホ画面のオン/オフ</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>全画面 [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>キーの位置を表示 [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>音量を上げる</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>音量を下げる</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>通知バー</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>電源ボタン</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>ツールを増やす/減らす</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>ツールボックスを隠す</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>タスク</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>ホーム</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>キーマッピングのオン/オフ</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>色を選択</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>True</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>False</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>QwertyDialog</name>
    <message>
        <source>Forward (FMB)</source>
        <translation>進むボタン (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>戻るボタン (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>割り当てるキーを選択</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>[ %1 ] キーは使用中です。</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#0cc6e9;&quot;&gt;キーボードショートカット&lt;/span&gt;でキーマッピングのシーンを切り替えるか、&lt;span style=&quot; color:#0cc6e9;&quot;&gt;ツールボックスのボタン&lt;/span&gt;をクリックしてください&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;ショートカット &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>QUIB+ ビューアー</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>スクリプトキー設定</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>押したとき</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>離したとき</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>キーを押している間の動作を書いてください。</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>キーを離したときの動作を書いてください。</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### コマンド</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>画面を 1 回タップ</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>次の動作を (n) ミリ秒遅らせる</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>シューティングモードに入る</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>シューティングモードを抜ける</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>設定したシーンを有効にする。</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>コードは選択してコピーできます。</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>チュートリアルと例</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>次の行は解釈できないため保存されません：</translation>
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
        <translation>中断された更新を完了しました。QUIB+ は新しいバージョンで動作しています。</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>更新が中断されたため、QUIB+ はバージョン %1 のままです。</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>新しいバージョンが起動しなかったため、QUIB+ はバージョン %1 に戻りました。</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>更新をインストールできなかったため、QUIB+ はバージョン %1 のままです。</translation>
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
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>アップデート確認</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>ボスキー</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation>画面の向き</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>最前面に表示</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>画面をオンのままにする</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>キーの位置を表示</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>FPS を表示</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>統計情報を表示</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>キーの透明度</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>マウス感度（全体）</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>性能</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>ビットレート</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Max FPS</source>
        <translation>最大 FPS</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation>スマホにカーソルを表示</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;遅延ゼロのモバイルモードを試す&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>エクストリームモードを有効にする</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>（遅延が大きいときに有効にしてください）</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>スマホのアクセラレーションを有効にする</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>高いパフォーマンス設定にすると、カクつくことがあります</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>高いビットレートでは一部のスマホで接続が落ちることがあります</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>高い解像度では一部のスマホで接続が落ちることがあります</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>スマホの画面を見ながら、遅延なしでプレイできます</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>モバイルモード、遅延ゼロ</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>設定ボタンをクリックして設定</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>スマートキー設定</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>位置を追加</translation>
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
        <translation>アップグレード中</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>アップデートサービス</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>まだ開始していません。</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>処理中.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>ダウンロードに失敗しました。</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>アップグレードファイルの確認に失敗しました。もう一度お試しください</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>ダウンロードが完了しました。次へ進んでください</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>アップデートを開始できませんでした。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>この QUIB+ はビルドフォルダーから実行されているため、自分では更新しません。ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>他のユーザーがフォルダー %1 を変更できるため、QUIB+ はそこでは自分で更新しません。QUIB+ を %2 など自分だけが変更できるフォルダーに置くか、ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>%1 は QUIB+ のものではないため、これがある間 QUIB+ は自分で更新できません。これを削除するか、ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>%1 は QUIB+ ではなくユーザー %2 のものなので、これがある間 QUIB+ は自分で更新できません。これを削除するか別の場所に移すか、ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>%1 は QUIB+ ではなくユーザー %2 のものなので、これがある間 QUIB+ は自分で更新できません。これを削除できるのは %2 か管理者だけです。QUIB+ を %3 など自分だけが変更できるフォルダーに置くか、ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>QUIB+ はシステムのフォルダー %1 にインストールされているため、そこでは自分で更新しません。ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>QUIB+ のフォルダーには QUIB+ のものではない %1 も入っています。更新はフォルダー全体を置き換えるため、QUIB+ はそこでは自分で更新しません。QUIB+ を %2 など専用のフォルダーに置くか、ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ のフォルダー %1 はユーザー %2 のものなので、QUIB+ はこれを置き換えません。QUIB+ を %3 など自分のフォルダーに置くか、ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ は %1 では自分で更新できません。更新では新しいバージョンをそのフォルダーの隣の %2 に置きますが、あなたは %2 に書き込めません。QUIB+ を、書き込めるフォルダーの中にある専用のフォルダー（%3 など）に移すか、ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>QUIB+ のフォルダー %1 に書き込めないため、QUIB+ はそこでは自分で更新できません。QUIB+ を、書き込めるフォルダーの中にある専用のフォルダー（%2 など）に移すか、ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>QUIB+ は自分で更新できません。更新を行う %1 が見つからないか、実行できません。ダウンロードページから新しいバージョンをインストールしてください。</translation>
    </message>
</context>
<context>
    <name>UpgradeTipsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>New version found</source>
        <translation>新しいバージョンがあります</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>アップグレード</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>アップグレード先のバージョン：</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>全画面を終了</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>シーン</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>[ %1 ] でシューティングモードをオン/オフ</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>キーマッピングのクイック設定</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>キーマッピングのページを読み込めませんでした</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>このコンピューターがインターネットに接続されているか確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>再試行</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>キーマッピングのサービスが応答しません。しばらくしてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>閉じる</translation>
    </message>
</context>
</TS>
