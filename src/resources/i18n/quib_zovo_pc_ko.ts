<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>연결할 수 있게 되면 QUIB+가 자동으로 연결합니다.</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>adb가 설치되어 있지 않습니다</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>QUIB+는 adb를 통해 휴대폰에 연결하는데, adb를 찾을 수 없습니다. Debian의 adb 패키지를 설치하세요(sudo apt install adb).</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>휴대폰에서 USB 디버깅을 허용하세요</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>휴대폰 %1이(가) 허용을 기다리고 있습니다. 잠금을 해제하고 &quot;USB 디버깅을 허용하시겠습니까?&quot; 창에서 &quot;허용&quot;을 탭하세요.</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>휴대폰이 오프라인 상태입니다</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>adb가 휴대폰 %1을(를) 인식하지만 통신할 수 없습니다. 케이블을 뺐다가 다시 꽂거나 USB 디버깅을 껐다가 다시 켜세요.</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>휴대폰에 접근할 수 없습니다</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>이 컴퓨터에서 휴대폰 %1을(를) 사용할 권한이 없습니다. Debian의 android-sdk-platform-tools-common 패키지를 설치하고 휴대폰을 다시 연결하세요.</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>adb가 서버에 연결할 수 없습니다</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>adb가 %1에서 서버를 찾고 있지만 아무 응답이 없습니다. &quot;adb start-server&quot;로 시작하거나 ANDROID_ADB_SERVER_ADDRESS와 ANDROID_ADB_SERVER_PORT를 확인하세요.</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>adb 서버가 adb처럼 응답하지 않습니다</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>adb가 서버를 찾는 %1에서 무언가 응답하지만 adb 서버가 아닙니다. 이 포트를 사용하는 프로그램을 닫거나 ANDROID_ADB_SERVER_PORT로 adb에 다른 포트를 지정하세요.</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>사운드 전송 서비스를 만들 수 없습니다</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>휴대폰에서 사운드 전송이 중단되었습니다</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>휴대폰의 도우미 앱이 사운드를 보내지 않습니다</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>완벽 지원</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>지원 중</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>곧 지원 예정</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>튜토리얼</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>안드로이드 휴대폰을 PC에 연결하는 방법</translation>
    </message>
    <message>
        <source>Email：</source>
        <translation>이메일: </translation>
    </message>
</context>
<context>
    <name>ConnectingPage</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>연결 관리자</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>%1에 연결하는 중</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>휴대폰 서버 보내는 중: %1 / %2 kB</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>휴대폰 서버 보내는 중...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>휴대폰 서버 시작하는 중...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>화면을 기다리는 중...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>휴대폰 서버 파일이 없습니다</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>휴대폰으로 보내기가 멈췄습니다</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>휴대폰 서버를 보낼 수 없습니다</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>adb가 응답하지 않습니다</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>휴대폰이 연결을 거부했습니다</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>사용 가능한 로컬 포트가 없습니다</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>휴대폰 서버를 시작할 수 없습니다</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>휴대폰에서 화면이 오지 않았습니다</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>연결할 수 없습니다</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>그래도 해결되지 않으면 adb를 다시 시작하세요: QUIB+를 닫고 터미널에서 &quot;adb kill-server&quot;를 실행하세요.</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>휴대폰 케이블을 뺐다가 다시 꽂은 다음 다시 연결하세요.</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb가 %2초 동안 %1(으)로 아무것도 보내지 못했습니다.</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb가 %1에 복사하지 못했습니다. adb 메시지: %2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>휴대폰 잠금을 해제하세요.</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>%1에 연결하는 동안 adb가 %2초 동안 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>%1이(가) QUIB+가 adb에 요청한 두 가지 터널을 모두 거부했습니다. adb 메시지: %2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>휴대폰 케이블을 뺐다가 다시 꽂거나 USB 디버깅을 껐다가 다시 켜세요.</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>QUIB+가 휴대폰에 제공하는 로컬 포트를 다른 프로그램이 사용 중입니다. 휴대폰 화면을 표시하는 프로그램을 닫고 다시 연결하세요.</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb가 %1에서 실행하지 못했습니다. adb 메시지: %2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>휴대폰 잠금을 해제하고 다시 연결하세요. 그래도 실패하면 휴대폰을 다시 시작하세요.</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>휴대폰 서버가 %1에서 실행 중이지만 %2초 안에 화면이 오지 않았습니다.</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>휴대폰 %1에 연결할 수 없습니다.</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>휴대폰 서버가 멈췄습니다</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>서버 파일이 QUIB+에 필요한 버전 %1인지 확인하세요. 방법은 %2에 나와 있습니다.</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>QUIB+는 휴대폰 화면을 표시하려고 이 파일을 휴대폰으로 보내며, 다음 위치에서 찾았습니다:
%1

이 파일이 무엇인지, 어디서 받는지, 어떻게 확인하는지는 %2에 나와 있습니다.</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>%1에서 시작하고 %2초 후에 아무 메시지 없이 종료되었습니다.</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>%1에서 시작하고 %2초 후에 종료되었습니다. 마지막 출력: %3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>휴대폰 서버가 %1에서 실행 중이지만 %2초 안에 QUIB+에 연결하지 않았습니다.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>%1의 휴대폰 서버가 연결되었지만 %2초 안에 화면 크기를 알려 주지 않았습니다.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>%1의 휴대폰 서버가 연결되었지만 표시할 수 있는 화면 크기를 알려 주기 전에 끊겼습니다.</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>%1의 휴대폰 서버가 첫 화면을 보내기 전에 화면 전송을 끝냈습니다.</translation>
    </message>
</context>
<context>
    <name>ConnectionManagerWidget</name>
    <message>
        <source>Devices</source>
        <translation>기기</translation>
    </message>
    <message>
        <source>Enable Wi-Fi support</source>
        <translation>Wi-Fi 연결 사용</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>기기 새로고침</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>아직도 안 되나요? 클릭해서 진단하기</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[오프라인]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[연결됨]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>Wi-Fi 연결 핸드셰이크에 실패했습니다</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>연결 해제</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>Wi-Fi 연결은 지연이 더 클 수 있습니다</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>Wi-Fi를 사용할 때는 휴대폰에서 [마우스 커서 표시]를 켜는 것을 권장합니다</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>Wi-Fi는 USB보다 불안정합니다</translation>
    </message>
</context>
<context>
    <name>CountDownImageMessageDialog</name>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the notice once its count-down has run out.</extracomment>
        <translation>확인</translation>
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
        <translation>USB 디버깅(보안 설정)</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>켜지 않으면 샤오미 기기에서 키 클릭을 재현할 수 없습니다</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>권한을 허용해 주세요</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>휴대폰에 APK를 설치할까요?</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>사운드 끄는 중</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>사운드 전송용 앱을 설치할까요?</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>이 앱은 사운드를 전송하는 데 사용됩니다. 취소하면 사운드가 전송되지 않습니다. 일부 앱은 자체 제한으로 소리가 나지 않습니다.</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>사운드 켜는 중</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>마우스 커서 끄기</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>커서 표시용 앱을 설치할까요?</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>이 앱은 휴대폰에 커서를 표시하는 데 사용됩니다. 취소하면 휴대폰에 마우스 커서가 표시되지 않습니다</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>마우스 커서 켜기</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>도우미 앱을 설치하는 중입니다. 잠시 기다려 주세요</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>APK 설치 중</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>소리가 나지 않으면 다시 켜 주세요</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>아직도 소리가 안 나나요? 일부 앱의 제한 때문일 수 있습니다</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>마우스 커서가 보이지 않으면 휴대폰에서 QUIB+ 앱을 실행하고 권한을 허용해 주세요</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>이 빌드에서는 설정을 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>이 빌드에서는 도움말을 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>이 빌드에서는 키 매핑 편집기를 사용할 수 없습니다</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>방향 패드 설정</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>위치 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Range %</source>
        <translation>범위 %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>위쪽 오프셋 %(0.0 ~ 50.0)</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>떼기 지연(0 ~ 200ms)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>기타</translation>
    </message>
</context>
<context>
    <name>ExtremeVideoScreen</name>
    <message>
        <source>The external viewer at %1 could not be started (%2).</source>
        <extracomment>%1: the viewer program&apos;s path; %2: the system&apos;s reason, in its own words.</extracomment>
        <translation>%1에 있는 외부 뷰어를 시작할 수 없습니다(%2).</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>외부 뷰어를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>익스트림 모드는 다음 위치에서 찾습니다:
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>뷰어를 그 위치에 두거나, 설정에서 익스트림 모드를 끄면 뷰어 없이 화면을 볼 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>열리지 않으면 링크를 브라우저에 복사하세요</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>클립보드에 복사됨</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>장면 지문</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>선택한 위치 삭제</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>새 위치 추가</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>탭 위치 %(Ctrl + P)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>샘플링 지점 %1(Ctrl + Alt + %1 또는 Ctrl + %1)</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>지점 %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>색상 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>허용 오차 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>색상 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>허용 오차 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>위치가 가득 찼습니다.</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>전체 설정</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>키 매핑 켜기/끄기</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>장면 강제 전환</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>사격 모드 켜기/끄기</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>키 변경</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>One-letter button that opens the key-map folder in the file browser; it is 24 x 24 pixels, so keep it to one letter or sign (D for directory).</extracomment>
        <translation>폴</translation>
    </message>
</context>
<context>
    <name>GunSightPropertySetting</name>
    <message>
        <source>Shooting mode setting (Gun sight)</source>
        <translation>사격 모드 설정(조준점)</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>중심 위치 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>경계</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>경계 반경 %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>중앙 복귀 지연(ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>자동 떼기</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>자동 떼기 지연(ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>감도(0.1 ~ 2.0)</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>중앙 복귀 방식</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>[%1]에서 수정하세요</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>전체 설정</translation>
    </message>
</context>
<context>
    <name>HelpContentView</name>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>모두 선택</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>자주 묻는 질문 및 문의</translation>
    </message>
    <message>
        <source>Email:</source>
        <extracomment>Before the support&apos;s e-mail address, on the help page shown until the real one is loaded.</extracomment>
        <translation>이메일:</translation>
    </message>
</context>
<context>
    <name>HelperApkInstallDialog</name>
    <message>
        <source>Installing</source>
        <translation>설치 중</translation>
    </message>
    <message>
        <source>Please grant permission after complete</source>
        <translation>완료 후 권한을 허용해 주세요</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>휴대폰으로 QR 코드를 스캔한 다음 설치하세요.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;다운로드&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>QUIB+ 도우미</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>설치 완료</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>권한을 허용해 주세요</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>설치 실패</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>실패했습니다. 직접 설치해 주세요</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>자동 설치에 실패했습니다</translation>
    </message>
</context>
<context>
    <name>KeyItemBase</name>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>자유 시점</translation>
    </message>
</context>
<context>
    <name>KeyItemScriptTap</name>
    <message>
        <source>Script</source>
        <extracomment>Kind of key in the editor&apos;s key list: runs a small script.</extracomment>
        <translation>스크립트</translation>
    </message>
</context>
<context>
    <name>KeyItemSmartTap</name>
    <message>
        <source>SmartTap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one of several places, chosen by what the screen shows.</extracomment>
        <translation>스마트 탭</translation>
    </message>
</context>
<context>
    <name>KeyItemTap</name>
    <message>
        <source>Tap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one place of the screen.</extracomment>
        <translation>탭</translation>
    </message>
</context>
<context>
    <name>KeyMapperManagerWindow</name>
    <message>
        <source>The game on the phone is not known yet, please try again in a moment</source>
        <translation>휴대폰에서 실행 중인 게임을 아직 알 수 없습니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>기본 장면</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>마우스 휠로 스와이프</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>빨간 점 조준 표시</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>위치 %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>키 설정</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>장면 지문 튜토리얼</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>스크립트 추가</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[고급]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>완전히 비어 있음</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>필요에 따라 직접 설정</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[템플릿]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>탭 후 마우스 해제</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>키를 누르면 한 위치를 탭한 뒤 마우스 커서를 해제합니다</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>탭 후 마우스 해제(누르고 있기)</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>위와 같지만, 키를 떼면 같은 위치를 다시 탭하고 사격 모드로 들어갑니다</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>마우스 커서 잠시 해제</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>키를 누르면 사격 모드에서 나가고, 키를 떼면 사격 모드로 들어갑니다</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>[ %1 ] 키로 켜기/끄기</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>이 키는 이미 사용 중입니다.</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>저장 실패</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>저장 완료</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>기본 설정 복원</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>복원 실패</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>[ %1 ]의 모든 키를 지울까요</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>클라우드 설정을 삭제할까요?</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>사용자 설정을 삭제할까요?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>이미지 (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>경로</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>선택한 파일이 없습니다.</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>이 앱의 새 키 설정이 발견되었습니다. 불러올까요?</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>이 게임에는 키 매핑 설정이 없습니다. 가이드를 따라 빠르게 설정하세요</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>현재 설정을 덮어쓸까요?</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[편집 중]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>New_scene</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>기본 장면은 삭제할 수 없습니다.</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>[ %1 ] 삭제</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>장면 이름에는 a-z와 0-9 문자만 쓸 수 있습니다.</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ]이(가) 이미 있습니다</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>스크린샷</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>모두 지우기</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>기본값 복원</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>가이드</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>장면</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>전체 설정</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>장면 지문</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>장면 단축키</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>키 변경</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>좌표</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>방향 패드</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>키</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>범위</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>사격 모드</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>켜기/끄기</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>경계</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>자유 시점</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>자유 시점 키 추가</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>자유 시점 키 추가</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>기타 키</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>스크린샷을 클릭해 탭 키 추가</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>스크립트 키 추가</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>스마트 키 추가</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>파일</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>장면</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>기기</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>클라우드</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>설정 폴더 열기</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>사용자 설정 삭제</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>사용자 설정 파일이 있으면 삭제</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>다운로드한 클라우드 설정 삭제</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>다운로드한 클라우드 설정 파일 삭제</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>새 장면 추가</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>스크린샷 파일 가져오기</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>기기에서 스크린샷</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>포인터 표시</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>포인터 숨기기</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>설정 다운로드</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>설정 업로드</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>새로 만들기</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>파일 저장</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Show touch</source>
        <translation>터치 표시</translation>
    </message>
    <message>
        <source>Hide touch</source>
        <translation>터치 숨기기</translation>
    </message>
    <message>
        <source>The phone is disconnected. Your changes are kept, and Save still stores them.</source>
        <translation>휴대폰 연결이 끊어졌습니다. 변경 내용은 유지되며 &quot;저장&quot;으로 저장할 수 있습니다.</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>휴대폰 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>휴대폰이 다시 연결되었습니다.</translation>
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
        <translation>키 설정</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>위치 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>유형</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>누르기 및 떼기</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>탭만</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] 키는 탭만 할 수 있습니다: &quot;탭만&quot; 또는 다른 키를 선택하세요.</translation>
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
        <translation>자주 묻는 질문 및 문의</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>연결 관리자</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>전체 설정</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>안드로이드 기기를 찾지 못했습니다.</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>튜토리얼</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>연결 중...</translation>
    </message>
    <message>
        <source>Connect %1</source>
        <translation>연결 중 %1</translation>
    </message>
    <message>
        <source>Please update your graphics driver.</source>
        <translation>그래픽 드라이버를 업데이트하세요.</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>OpenGL 최소 버전: %1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>현재 OpenGL 버전: %1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>설정을 적용하려면 다시 시작해야 합니다</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>휴대폰 %1의 연결이 끊어졌습니다.</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>자유 시점 키 설정</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>중심 위치 %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>경계</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>경계 반경 %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>중앙 복귀 지연(ms)</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>활성화 지연(ms)</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>비활성화 지연(ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>자동 떼기</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>자동 떼기 지연(ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>감도(0.1 ~ 10.0)</translation>
    </message>
</context>
<context>
    <name>PanelForm</name>
    <message>
        <source>Back</source>
        <extracomment>Button: closes the panel.</extracomment>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>활성화 키</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>키 변경</translation>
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
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>예(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>아니요(&amp;N)</translation>
    </message>
</context>
<context>
    <name>QUIBToolBar</name>
    <message>
        <source>Connection manager</source>
        <translation>연결 관리자</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>전체 설정</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>자주 묻는 질문 및 문의</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>도구 상자 표시</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>설정을 적용하려면 다시 시작해야 합니다</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>키 설정</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>마우스 커서 표시/숨기기</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>사운드 전송 켜기/끄기</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>휴대폰 화면 켜기/끄기</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>전체 화면 [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>키 위치 표시 [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>볼륨 올리기</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>볼륨 내리기</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>알림창</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>전원 버튼</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>도구 더 보기/줄이기</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>도구 상자 숨기기</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>최근 앱</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>키 매핑 켜기/끄기 스위치</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>색상 선택</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>속성</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>값</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>Red</source>
        <translation>빨강</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>초록</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>파랑</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>투명도</translation>
    </message>
    <message>
        <source>True</source>
        <translation>예</translation>
    </message>
    <message>
        <source>False</source>
        <translation>아니요</translation>
    </message>
</context>
<context>
    <name>QwertyDialog</name>
    <message>
        <source>Forward (FMB)</source>
        <translation>앞으로 버튼 (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>뒤로 버튼 (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>매핑할 키 선택</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>[ %1 ] 키는 이미 사용 중입니다.</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#0cc6e9;&quot;&gt;키보드 단축키&lt;/span&gt;로 키 매핑 장면을 바꾸거나 &lt;span style=&quot; color:#0cc6e9;&quot;&gt;도구 상자의 버튼&lt;/span&gt;을 클릭하세요&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;단축키 &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>QUIB+ 뷰어</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>스크립트 키 설정</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>키 누를 때</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>키 뗄 때</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>키를 누르고 있는 동안의 동작을 작성하세요.</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>키를 뗄 때의 동작을 작성하세요.</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### 명령어</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>화면을 한 번 탭</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>다음 동작을 (n)ms 늦춤</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>사격 모드 들어가기</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>사격 모드 나가기</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>설정한 장면을 활성화합니다.</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>코드를 선택해서 복사할 수 있습니다.</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>튜토리얼 및 예제</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>다음 줄은 인식할 수 없어 저장되지 않습니다:</translation>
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
        <translation>중단된 업데이트를 마쳤습니다. QUIB+가 새 버전으로 실행됩니다.</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>업데이트가 중단되어 QUIB+는 여전히 버전 %1입니다.</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>새 버전이 시작되지 않아 QUIB+가 버전 %1(으)로 되돌아갔습니다.</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>업데이트를 설치할 수 없어 QUIB+는 여전히 버전 %1입니다.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>General</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>보스 키</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation>화면 방향</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>창을 항상 위에</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>화면 켜짐 유지</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>키 위치 표시</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>FPS 표시</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>통계 정보 표시</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>키 투명도</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>전체 마우스 감도</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>성능</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>비트레이트</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>해상도</translation>
    </message>
    <message>
        <source>Max FPS</source>
        <translation>최대 FPS</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>최대</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation>휴대폰에 커서 표시</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;지연 없는 모바일 모드 사용해 보기&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>익스트림 모드 사용</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>(지연이 클 때 사용하세요)</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>휴대폰 가속 사용</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>성능 수치를 높이면 끊김이 생길 수 있습니다</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>높은 비트레이트는 일부 휴대폰의 연결을 끊을 수 있습니다</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>높은 해상도는 일부 휴대폰의 연결을 끊을 수 있습니다</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>휴대폰 화면을 보면서 지연 없이 플레이할 수 있습니다</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>모바일 모드, 지연 없음</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>설정 버튼을 클릭해 설정하세요</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>스마트 키 설정</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>새 위치 추가</translation>
    </message>
    <message>
        <source>Position: (%1%, %2%)</source>
        <translation>위치: (%1%, %2%)</translation>
    </message>
</context>
<context>
    <name>UpdateProcessDialog</name>
    <message>
        <source>upgrading</source>
        <translation>업그레이드 중</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>다음 단계</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>업데이트 서비스</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>시작되지 않음.</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>처리 중.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>다운로드 실패.</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>업그레이드 파일 확인에 실패했습니다. 다시 시도하세요</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>다운로드가 완료되었습니다. 다음 단계를 진행하세요</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>업데이트를 시작할 수 없습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>이 QUIB+는 빌드 폴더에서 실행 중이므로 스스로 업데이트하지 않습니다. 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>다른 사용자가 %1 폴더를 변경할 수 있어 QUIB+는 그곳에서 스스로 업데이트하지 않습니다. QUIB+를 %2처럼 본인만 변경할 수 있는 폴더에 두거나, 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>%1은(는) QUIB+의 것이 아니므로 이것이 있는 동안 QUIB+는 스스로 업데이트할 수 없습니다. 이것을 삭제하거나, 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>%1은(는) QUIB+가 아니라 사용자 %2의 것이므로 이것이 있는 동안 QUIB+는 스스로 업데이트할 수 없습니다. 이것을 삭제하거나 다른 곳으로 옮기거나, 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>%1은(는) QUIB+가 아니라 사용자 %2의 것이므로 이것이 있는 동안 QUIB+는 스스로 업데이트할 수 없으며, 이것은 %2 또는 관리자만 삭제할 수 있습니다. QUIB+를 %3처럼 본인만 변경할 수 있는 폴더에 두거나, 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>QUIB+는 시스템 폴더 %1에 설치되어 있어 그곳에서 스스로 업데이트하지 않습니다. 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>QUIB+ 폴더에는 QUIB+의 일부가 아닌 %1도 들어 있습니다. 업데이트는 폴더 전체를 교체하므로 QUIB+는 그곳에서 스스로 업데이트하지 않습니다. QUIB+를 %2처럼 전용 폴더에 두거나, 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ 폴더 %1은(는) 사용자 %2의 것이므로 QUIB+는 이 폴더를 교체하지 않습니다. QUIB+를 %3처럼 본인 소유의 폴더에 두거나, 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+는 %1에서 스스로 업데이트할 수 없습니다. 업데이트는 새 버전을 그 폴더 옆인 %2에 두는데, 사용자는 %2에 쓸 수 없습니다. QUIB+를 쓸 수 있는 폴더 안의 전용 폴더(예: %3)로 옮기거나, 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>QUIB+ 폴더 %1에 쓸 수 없어 QUIB+는 그곳에서 스스로 업데이트할 수 없습니다. QUIB+를 쓸 수 있는 폴더 안의 전용 폴더(예: %2)로 옮기거나, 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>QUIB+가 스스로 업데이트할 수 없습니다. 업데이트를 수행하는 %1이(가) 없거나 실행할 수 없습니다. 다운로드 페이지에서 새 버전을 설치하세요.</translation>
    </message>
</context>
<context>
    <name>UpgradeTipsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>다음 단계</translation>
    </message>
    <message>
        <source>New version found</source>
        <translation>새 버전 발견</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>업그레이드</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>업그레이드 버전:</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>전체 화면 종료</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>장면</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>[ %1 ] 키로 사격 모드 켜기/끄기</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>키 매핑 빠른 설정</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>키 매핑 페이지를 불러올 수 없습니다</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>이 컴퓨터가 인터넷에 연결되어 있는지 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>키 매핑 서비스가 응답하지 않습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>닫기</translation>
    </message>
</context>
</TS>
