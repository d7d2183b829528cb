<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>QUIB+ подключится сама, как только сможет.</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>adb не установлен</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>QUIB+ связывается с телефоном через adb, но adb не найден. Установите пакет adb из Debian (sudo apt install adb).</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>Разрешите отладку по USB на телефоне</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>Телефон %1 ждёт вашего разрешения: разблокируйте его и нажмите «Разрешить» в окне «Разрешить отладку по USB?».</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>Телефон не в сети</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>adb видит телефон %1, но не может с ним связаться. Отключите кабель и подключите снова или выключите и включите отладку по USB.</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>Нет доступа к телефону</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>Этот компьютер не даёт доступа к телефону %1. Установите пакет android-sdk-platform-tools-common из Debian и подключите телефон заново.</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>adb не может связаться со своим сервером</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>adb ищет свой сервер на %1, но там никто не отвечает. Запустите его командой «adb start-server» или проверьте ANDROID_ADB_SERVER_ADDRESS и ANDROID_ADB_SERVER_PORT.</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>Сервер adb отвечает не так, как adb</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>На %1, где adb ищет свой сервер, отвечает что-то другое, а не сервер adb. Закройте программу, которая заняла этот порт, или задайте adb другой порт через ANDROID_ADB_SERVER_PORT.</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>Не удалось запустить службу передачи звука</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>Телефон перестал передавать звук</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>Приложение-помощник на телефоне не передаёт звук</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>Полная поддержка</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>Поддержка в работе</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>Скоро будет поддержка</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Руководство</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>Как подключить Android-телефон к ПК</translation>
    </message>
    <message>
        <source>Email：</source>
        <translation>Эл. почта: </translation>
    </message>
</context>
<context>
    <name>ConnectingPage</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>Диспетчер подключений</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>Подключение к %1</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>Отправка сервера на телефон: %1 из %2 кБ</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>Отправка сервера на телефон...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>Запуск сервера на телефоне...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>Ожидание изображения...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>Нет файла сервера для телефона</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>Отправка на телефон застряла</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>Не удалось отправить сервер на телефон</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>adb не отвечает</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>Телефон отклонил подключение</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>Нет свободного локального порта</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>Не удалось запустить сервер на телефоне</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>С телефона не пришло изображение</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Не удалось подключиться</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>Если это не поможет, перезапустите adb: закройте QUIB+ и выполните в терминале &quot;adb kill-server&quot;.</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>Отключите телефон, подключите его снова и повторите подключение.</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb ничего не передал на %1 за %2 с.</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb не смог скопировать его на %1. Ответ adb: %2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>Разблокируйте телефон.</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb не отвечал %2 с при подключении %1.</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>%1 отклонил оба вида туннеля, которые QUIB+ запросил у adb. Ответ adb: %2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>Отключите телефон и подключите снова или выключите и включите отладку по USB.</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>Другие программы заняли локальные порты, которые QUIB+ предлагает телефону. Закройте программы, показывающие экран телефона, и повторите подключение.</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb не смог запустить его на %1. Ответ adb: %2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>Разблокируйте телефон и подключитесь снова; если ошибка повторится, перезапустите телефон.</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Сервер работает на %1, но за %2 с не пришло ни одного изображения.</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Не удалось подключиться к телефону %1.</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>Сервер на телефоне остановился</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>Проверьте, что файл сервера версии %1 — той, которую ожидает QUIB+; как это сделать, сказано в %2.</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>QUIB+ отправляет этот файл на телефон, чтобы показать его экран, и искал его здесь:
%1

Что это за файл, где его взять и как его проверить: %2</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Он остановился на %1 через %2 с после запуска, ничего не сообщив.</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>Он остановился на %1 через %2 с после запуска. Последние слова: %3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Сервер работает на %1, но за %2 с не подключился к QUIB+.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Сервер на %1 подключился, но за %2 с не сообщил размер экрана.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Сервер на %1 подключился, но оборвал связь, не сообщив размер экрана, который можно показать.</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Сервер на %1 завершил передачу изображения до первого кадра.</translation>
    </message>
</context>
<context>
    <name>ConnectionManagerWidget</name>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Enable Wi-Fi support</source>
        <translation>Подключение по Wi-Fi</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключить</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>Обновить список</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>Всё ещё не работает? Нажмите для диагностики</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[Не в сети]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[Подключено]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>Не удалось установить связь по Wi-Fi</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>По Wi-Fi задержка может быть выше</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>При подключении по Wi-Fi рекомендуем включить на телефоне [показ курсора мыши]</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>Wi-Fi работает менее стабильно, чем USB</translation>
    </message>
</context>
<context>
    <name>CountDownImageMessageDialog</name>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the notice once its count-down has run out.</extracomment>
        <translation>ОК</translation>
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
        <translation>Отладка по USB (настройки безопасности)</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>Без этого устройства Xiaomi не могут имитировать нажатия клавиш</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Предоставьте разрешение</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>Установить APK на телефон?</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>Звук отключается</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>Установить приложение для передачи звука?</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>Это приложение передаёт звук. Если отменить, звук передаваться не будет. В некоторых приложениях звука не будет из-за их ограничений.</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>Звук включается</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>Отключить курсор мыши</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>Установить приложение для показа курсора?</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>Это приложение показывает курсор на телефоне. Если отменить, курсор мыши на телефоне отображаться не будет</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>Включить курсор мыши</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>Устанавливается приложение-помощник, подождите</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>Установка APK</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>Если звука нет, включите его ещё раз</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>Звука всё ещё нет? Возможно, дело в ограничениях приложения</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>Если курсора нет, запустите приложение QUIB+ на телефоне и дайте разрешение</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>В этой сборке нет настроек</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>В этой сборке нет справки</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>В этой сборке нет редактора клавиш</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>Настройка крестовины</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Позиция, %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Range %</source>
        <translation>Радиус, %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>Смещение вверх, % (0.0 ~ 50.0)</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>Задержка отпускания (0 ~ 200 мс)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Другое</translation>
    </message>
</context>
<context>
    <name>ExtremeVideoScreen</name>
    <message>
        <source>The external viewer at %1 could not be started (%2).</source>
        <extracomment>%1: the viewer program&apos;s path; %2: the system&apos;s reason, in its own words.</extracomment>
        <translation>Не удалось запустить внешний просмотрщик %1 (%2).</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>Внешний просмотрщик не найден.</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>Экстремальный режим ищет его здесь:
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>Поместите просмотрщик туда или выключите экстремальный режим в настройках, чтобы видеть изображение без него.</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>Если не открывается, скопируйте ссылку в браузер</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>Скопировано в буфер обмена</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>Отпечаток сцены</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>Удалить выбранную позицию</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Добавить позицию</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>Позиция нажатия, % (Ctrl + P)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>Точка замера %1 (Ctrl + Alt + %1 или Ctrl + %1)</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>Точка, %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>Цвет 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>Допуск 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>Цвет 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>Допуск 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>Все позиции заняты.</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>Вкл./выкл. назначение клавиш</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>Принудительная смена сцены</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>Вкл./выкл. режим стрельбы</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>One-letter button that opens the key-map folder in the file browser; it is 24 x 24 pixels, so keep it to one letter or sign (D for directory).</extracomment>
        <translation>П</translation>
    </message>
</context>
<context>
    <name>GunSightPropertySetting</name>
    <message>
        <source>Shooting mode setting (Gun sight)</source>
        <translation>Настройка режима стрельбы (прицел)</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Позиция центра, %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Граница</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Радиус границы, %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Задержка возврата в центр (мс)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Автоотпускание</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Задержка автоотпускания (мс)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>Чувствительность (0.1 ~ 2.0)</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>Способ возврата в центр</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>Изменить можно в разделе [%1]</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>Общие настройки</translation>
    </message>
</context>
<context>
    <name>HelpContentView</name>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Вопросы и контакты</translation>
    </message>
    <message>
        <source>Email:</source>
        <extracomment>Before the support&apos;s e-mail address, on the help page shown until the real one is loaded.</extracomment>
        <translation>Эл. почта:</translation>
    </message>
</context>
<context>
    <name>HelperApkInstallDialog</name>
    <message>
        <source>Installing</source>
        <translation>Установка</translation>
    </message>
    <message>
        <source>Please grant permission after complete</source>
        <translation>После установки предоставьте разрешение</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>Отсканируйте QR-код телефоном и установите приложение.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Скачать&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>Помощник QUIB+</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>Установка завершена</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Предоставьте разрешение</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>Ошибка установки</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>Не получилось, установите вручную</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>Автоматическая установка не удалась</translation>
    </message>
</context>
<context>
    <name>KeyItemBase</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>Обзор</translation>
    </message>
</context>
<context>
    <name>KeyItemScriptTap</name>
    <message>
        <source>Script</source>
        <extracomment>Kind of key in the editor&apos;s key list: runs a small script.</extracomment>
        <translation>Скрипт</translation>
    </message>
</context>
<context>
    <name>KeyItemSmartTap</name>
    <message>
        <source>SmartTap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one of several places, chosen by what the screen shows.</extracomment>
        <translation>Умное нажатие</translation>
    </message>
</context>
<context>
    <name>KeyItemTap</name>
    <message>
        <source>Tap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one place of the screen.</extracomment>
        <translation>Нажатие</translation>
    </message>
</context>
<context>
    <name>KeyMapperManagerWindow</name>
    <message>
        <source>The game on the phone is not known yet, please try again in a moment</source>
        <translation>Игра на телефоне пока не определена, попробуйте чуть позже</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>Сцена по умолчанию</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>Свайп колесом мыши</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>Показывать красную точку прицела</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Позиция, %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>Настройка клавиш</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>Как работают отпечатки сцен</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>Добавить скрипт</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[Для опытных]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>Пустой скрипт</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>Настройте под свои нужды</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[Шаблон]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>Нажатие и отпуск мыши</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>При нажатии клавиши касается точки на экране, затем отпускает курсор мыши</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>Нажатие и отпуск мыши (удержание)</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>То же, но при отпускании клавиши снова касается той же точки и включает режим стрельбы</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>Временно отпустить курсор мыши</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>При нажатии клавиши выходит из режима стрельбы, при отпускании снова включает его</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>[ %1 ] — вкл./выкл.</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>Эта клавиша уже занята.</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>Не удалось сохранить</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>Восстановить схему по умолчанию</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>Не удалось восстановить</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>Очистить все клавиши сцены [ %1 ]?</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>Удалить облачную схему?</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>Удалить свою схему?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>Изображения (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>Файл не выбран.</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>Для этого приложения найдена новая схема клавиш. Загрузить её?</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>У этой игры нет схемы клавиш. Быстро настройте её по подсказкам мастера</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>Заменить текущую схему?</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[Правка]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>New_scene</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>Сцену по умолчанию удалить нельзя.</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>Удалить [ %1 ]</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>Имя сцены может содержать только символы a-z и 0-9.</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ] уже существует</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>Мастер</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Сцены</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>Отпечаток сцены</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>Клавиша сцены</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>Коорд.</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>Крестовина</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>Радиус</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>Режим стрельбы</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>Вкл./выкл.</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>Граница</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>Добавить клавишу обзора</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>Добавить клавишу свободного обзора</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>Другие клавиши</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>Нажмите на снимок, чтобы добавить клавишу</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>Добавить скрипт</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>Добавить умную клавишу</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>Сцена</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>Облако</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>Открыть папку схем</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>Удалить свою схему</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>Удалить файл своей схемы, если он есть</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>Удалить скачанную облачную схему</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>Удалить скачанный файл облачной схемы</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>Добавить сцену</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>Импорт снимка из файла</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>Снимок с устройства</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>Показывать указатель</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>Скрыть указатель</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>Скачать схему</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>Загрузить схему</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Сохранить как</translation>
    </message>
    <message>
        <source>Show touch</source>
        <translation>Показывать касания</translation>
    </message>
    <message>
        <source>Hide touch</source>
        <translation>Скрыть касания</translation>
    </message>
    <message>
        <source>The phone is disconnected. Your changes are kept, and Save still stores them.</source>
        <translation>Телефон отключён. Изменения не потеряны, «Сохранить» по-прежнему работает.</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>Телефон отключён</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>Телефон снова подключён.</translation>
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
        <translation>Настройка клавиши</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Позиция, %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>Удержание</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>Только нажатие</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] можно только нажимать: выберите «Только нажатие» или другую клавишу.</translation>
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
        <translation>Вопросы и контакты</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>Диспетчер подключений</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>Android-устройства не найдены.</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Руководство</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>Подключение...</translation>
    </message>
    <message>
        <source>Connect %1</source>
        <translation>Подключение %1</translation>
    </message>
    <message>
        <source>Please update your graphics driver.</source>
        <translation>Обновите драйвер видеокарты.</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>Минимальная версия OpenGL: %1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>Текущая версия OpenGL: %1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>Настройки вступят в силу после перезапуска</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>Телефон %1 отключён.</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>Настройка клавиши обзора</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Позиция центра, %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Граница</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Радиус границы, %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Задержка возврата в центр (мс)</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>Задержка включения (мс)</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>Задержка выключения (мс)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Автоотпускание</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Задержка автоотпускания (мс)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>Чувствительность (0.1 ~ 10.0)</translation>
    </message>
</context>
<context>
    <name>PanelForm</name>
    <message>
        <source>Back</source>
        <extracomment>Button: closes the panel.</extracomment>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>Клавиша</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Изменить</translation>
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
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
</context>
<context>
    <name>QUIBToolBar</name>
    <message>
        <source>Connection manager</source>
        <translation>Диспетчер подключений</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Вопросы и контакты</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>Показать панель инструментов</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>Настройки вступят в силу после перезапуска</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>Настройка клавиш</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>Показать/скрыть курсор мыши</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>Вкл./выкл. передачу звука</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>Вкл./выкл. экран телефона</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>Во весь экран [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>Показать клавиши [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Громкость +</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Громкость −</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>Панель уведомлений</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>Кнопка питания</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>Больше/меньше инструментов</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>Скрыть панель инструментов</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Недавние</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Домой</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>Вкл./выкл. назначение клавиш</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>Выбор цвета</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Свойство</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>QwertyDialog</name>
    <message>
        <source>Forward (FMB)</source>
        <translation>Вперёд (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>Назад (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>Выберите клавишу</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>Клавиша [ %1 ] уже занята.</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Переключайте сцены &lt;span style=&quot; color:#0cc6e9;&quot;&gt;горячими клавишами&lt;/span&gt; или &lt;span style=&quot; color:#0cc6e9;&quot;&gt;кнопкой на панели инструментов&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Клавиша &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>Окно просмотра QUIB+</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>Настройка клавиши-скрипта</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>Нажатие</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>Отпускание</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>Опишите действия при нажатии клавиши.</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>Опишите действия при отпускании клавиши.</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### Команды</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>Одно касание экрана</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>Задержать следующее действие на (n) мс</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>Включить режим стрельбы</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>Выйти из режима стрельбы</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>Включить указанную сцену.</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>Код можно выделить и скопировать.</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>Руководство и примеры</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>Эти строки не распознаны и не будут сохранены:</translation>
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
        <translation>Прерванное обновление завершено; QUIB+ работает в новой версии.</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>Обновление было прервано, поэтому QUIB+ по-прежнему работает в версии %1.</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>Новая версия не запустилась, поэтому QUIB+ вернулся к версии %1.</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>Не удалось установить обновление, поэтому QUIB+ по-прежнему работает в версии %1.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Проверить обновления</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>Клавиша босса</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation>Ориентация экрана</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Обычная</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>Поверх всех окон</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Не гасить экран</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>Метки клавиш</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>Счётчик FPS</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>Прозрачность клавиш</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>Чувствительность мыши</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Производи­тельность</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Битрейт</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Max FPS</source>
        <translation>Макс. FPS</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Макс.</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation>Курсор на экране телефона</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Мобильный режим без задержек&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>Экстремальный режим</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>(включите при большой задержке)</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>Ускорение на телефоне</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>Высокие значения могут вызывать подтормаживания</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>Высокий битрейт может обрывать связь с некоторыми телефонами</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>Высокое разрешение может обрывать связь с некоторыми телефонами</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>Смотрите на экран телефона и играйте без задержек</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>Мобильный режим без задержек</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>Нажмите кнопку настроек, чтобы настроить</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>Настройка умной клавиши</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Позиции</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Добавить позицию</translation>
    </message>
    <message>
        <source>Position: (%1%, %2%)</source>
        <translation>Позиция: (%1%, %2%)</translation>
    </message>
</context>
<context>
    <name>UpdateProcessDialog</name>
    <message>
        <source>upgrading</source>
        <translation>Обновление</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>Служба обновления</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>Не начато.</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>Обработка.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>Ошибка загрузки.</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>Файл обновления не прошёл проверку. Попробуйте ещё раз</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>Загрузка завершена, переходите к следующему шагу</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>Не удалось запустить обновление. Попробуйте позже.</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>Эта копия QUIB+ запущена из папки сборки и не обновляет себя сама. Установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>Другие пользователи могут изменять папку %1, поэтому QUIB+ не обновляет себя там. Держите QUIB+ в папке, которую можете изменять только вы, например %2, или установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>%1 не принадлежит QUIB+, поэтому программа не может обновить себя сама, пока он там есть. Удалите его или установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>%1 принадлежит пользователю %2, а не QUIB+, поэтому программа не может обновить себя сама, пока он там есть. Удалите его или переместите в другое место либо установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>%1 принадлежит пользователю %2, а не QUIB+, поэтому программа не может обновить себя сама, пока он там есть, а удалить его может только %2 или администратор. Держите QUIB+ в папке, которую можете изменять только вы, например %3, или установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>QUIB+ установлена в системную папку %1 и не обновляет себя там сама. Установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>В папке QUIB+ лежит также %1, а это не часть QUIB+. Обновление заменяет папку целиком, поэтому QUIB+ не обновляет себя там. Держите QUIB+ в отдельной папке, например %2, или установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>Папка QUIB+ %1 принадлежит пользователю %2, поэтому QUIB+ её не заменяет. Держите QUIB+ в своей папке, например %3, или установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ не может обновить себя в %1: обновление кладёт новую версию рядом с этой папкой, в %2, а у вас нет права записи в %2. Перенесите QUIB+ в отдельную папку внутри папки, в которую вы можете записывать, например %3, или установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>У вас нет права записи в папку QUIB+ %1, поэтому QUIB+ не может обновить себя там. Перенесите QUIB+ в отдельную папку внутри папки, в которую вы можете записывать, например %2, или установите новую версию со страницы загрузки.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>QUIB+ не может обновить себя сама: файл %1, который выполняет обновление, отсутствует или не запускается. Установите новую версию со страницы загрузки.</translation>
    </message>
</context>
<context>
    <name>UpgradeTipsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Далее</translation>
    </message>
    <message>
        <source>New version found</source>
        <translation>Доступна новая версия</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>Новая версия:</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>выход из полноэкранного режима</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>Сцена</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>[ %1 ] — вкл./выкл. режим стрельбы</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>Быстрая настройка клавиш</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>Не удалось загрузить страницу настройки клавиш</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>Проверьте подключение компьютера к интернету и попробуйте снова.</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>Сервис настройки клавиш не отвечает. Попробуйте чуть позже.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>Закрыть</translation>
    </message>
</context>
</TS>
