<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>سيتصل QUIB+‎ تلقائيًا بمجرد أن يتمكن من ذلك.</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>أداة adb غير مثبتة</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>يصل QUIB+‎ إلى الهاتف عبر adb، ولم يُعثر عليها. ثبّت حزمة adb من Debian (sudo apt install adb).</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>اسمح بتصحيح USB على الهاتف</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>الهاتف %1 بانتظار إذنك: افتح قفله واضغط على «سماح» في نافذة «هل تريد السماح بتصحيح أخطاء USB؟».</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>الهاتف غير متصل</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>تكتشف adb الهاتف %1 لكنها لا تستطيع الوصول إليه. افصله ثم أعد توصيله، أو أوقف تصحيح USB ثم شغّله من جديد.</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>تعذّر الوصول إلى الهاتف</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>لا يسمح لك هذا الكمبيوتر باستخدام الهاتف %1. ثبّت حزمة android-sdk-platform-tools-common من Debian ثم أعد توصيل الهاتف.</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>لا تستطيع adb الوصول إلى خادمها</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>تبحث adb عن خادمها على %1، ولا شيء يستجيب هناك. شغّله بالأمر «adb start-server»، أو تحقّق من ANDROID_ADB_SERVER_ADDRESS و ANDROID_ADB_SERVER_PORT.</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>خادم adb لا يجيب بلغة adb</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>شيء ما يجيب على %1، حيث تبحث adb عن خادمها، لكنه ليس خادم adb. أغلق البرنامج الذي يشغل هذا المنفذ، أو أعطِ adb منفذًا آخر عبر ANDROID_ADB_SERVER_PORT.</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>تعذّر إنشاء خدمة نقل الصوت</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>توقف الهاتف عن إرسال الصوت</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>التطبيق المساعد على الهاتف لا يرسل الصوت</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>مدعومة بالكامل</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>قيد الدعم</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>سندعمها لاحقًا</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>الشرح</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>كيف توصل هاتف أندرويد بالكمبيوتر</translation>
    </message>
    <message>
        <source>Email：</source>
        <translation>البريد الإلكتروني: </translation>
    </message>
</context>
<context>
    <name>ConnectingPage</name>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>مدير الاتصال</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>جارٍ الاتصال بـ %1</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>جارٍ إرسال خادم الهاتف: %1 من %2 kB</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>جارٍ إرسال خادم الهاتف...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>جارٍ تشغيل خادم الهاتف...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>في انتظار الصورة...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>ملف خادم الهاتف مفقود</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>توقف الإرسال إلى الهاتف</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>تعذّر إرسال خادم الهاتف</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>أداة adb لا تستجيب</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>رفض الهاتف الاتصال</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>لا يوجد منفذ محلي متاح</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>تعذّر تشغيل خادم الهاتف</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>لم تصل أي صورة من الهاتف</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>تعذّر الاتصال</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>إن لم ينفع ذلك، فأعد تشغيل adb: أغلق QUIB+‎ ونفّذ &quot;adb kill-server&quot; في الطرفية.</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>افصل الهاتف ثم أعد توصيله، ثم اتصل من جديد.</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>لم تنقل adb أي بيانات إلى %1 طوال %2 ثانية.</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>تعذّر على adb نسخه إلى %1. قالت adb: %2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>افتح قفل الهاتف.</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>لم تُجب adb طوال %2 ثانية أثناء الاتصال بـ %1.</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>رفض %1 نوعي النفق اللذين طلبهما QUIB+‎ من adb. قالت adb: %2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>افصل الهاتف ثم أعد توصيله، أو أوقف تصحيح USB ثم شغّله من جديد.</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>تشغل برامج أخرى المنافذ المحلية التي يعرضها QUIB+‎ على الهاتف. أغلق البرامج التي تعرض شاشات الهواتف ثم اتصل من جديد.</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>تعذّر على adb تشغيله على %1. قالت adb: %2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>افتح قفل الهاتف واتصل من جديد؛ وإن استمر الفشل، فأعد تشغيل الهاتف.</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>خادم الهاتف يعمل على %1، لكن لم تصل أي صورة خلال %2 ثانية.</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>تعذّر الاتصال بالهاتف %1.</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>توقف خادم الهاتف</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>تأكد من أن ملف الخادم هو الإصدار %1 الذي يتوقعه QUIB+‎؛ يشرح الملف %2 كيفية ذلك.</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>يرسل QUIB+‎ هذا الملف إلى الهاتف ليعرض شاشته، وقد بحث عنه هنا:
%1

ما هذا الملف، ومن أين تحصل عليه، وكيف تتحقق منه: %2</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>توقف على %1 بعد %2 ثانية من تشغيله، دون أي رسالة.</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>توقف على %1 بعد %2 ثانية من تشغيله. آخر ما كتبه: %3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>خادم الهاتف يعمل على %1، لكنه لم يتصل بـ QUIB+‎ خلال %2 ثانية.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>اتصل خادم الهاتف على %1، لكنه لم يُبلغ بحجم شاشته خلال %2 ثانية.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>اتصل خادم الهاتف على %1، لكنه انقطع قبل أن يُبلغ بحجم شاشة يمكن عرضه.</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>أنهى خادم الهاتف على %1 بثّ الصورة قبل أن يرسل أول صورة.</translation>
    </message>
</context>
<context>
    <name>ConnectionManagerWidget</name>
    <message>
        <source>Devices</source>
        <translation>الأجهزة</translation>
    </message>
    <message>
        <source>Enable Wi-Fi support</source>
        <translation>تفعيل الاتصال عبر Wi-Fi</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>تحديث الأجهزة</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>ما زالت المشكلة قائمة؟ انقر للتشخيص</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[غير متصل]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[متصل]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>فشلت مصافحة اتصال Wi-Fi</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>قد يكون التأخير أكبر عند الاتصال عبر Wi-Fi</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>عند استخدام Wi-Fi ننصح بتفعيل [إظهار مؤشر الماوس] على الهاتف</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>اتصال Wi-Fi أقل ثباتًا من USB</translation>
    </message>
</context>
<context>
    <name>CountDownImageMessageDialog</name>
    <message>
        <source>OK</source>
        <extracomment>Button that closes the notice once its count-down has run out.</extracomment>
        <translation>موافق</translation>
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
        <translation>تصحيح USB (إعدادات الأمان)</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>بدونه لا تستطيع أجهزة Xiaomi محاكاة نقرات المفاتيح</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>يرجى منح الإذن</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>هل تريد تثبيت ملف APK على هاتفك؟</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>جارٍ إيقاف الصوت</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>هل تريد تثبيت التطبيق الخاص بنقل الصوت؟</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>يُستخدم هذا التطبيق لنقل الصوت. إذا ألغيت فلن يُنقل الصوت. بعض التطبيقات لن يكون لها صوت بسبب قيودها.</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>جارٍ تشغيل الصوت</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>إيقاف مؤشر الماوس</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>هل تريد تثبيت التطبيق الخاص بإظهار المؤشر؟</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>يُستخدم هذا التطبيق لإظهار المؤشر على هاتفك. إذا ألغيت فلن يظهر مؤشر الماوس على الهاتف</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>تشغيل مؤشر الماوس</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>جارٍ تثبيت التطبيق المساعد، يرجى الانتظار</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>جارٍ تثبيت APK</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>إذا لم يكن هناك صوت، شغّله مرة أخرى</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>ما زال لا يوجد صوت؟ قد يكون ذلك بسبب قيود بعض التطبيقات</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>إذا لم يظهر مؤشر الماوس، افتح تطبيق QUIB+‎ على الهاتف وامنحه الإذن</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>الإعدادات غير متوفرة في هذا الإصدار</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>المساعدة غير متوفرة في هذا الإصدار</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>محرر تعيين المفاتيح غير متوفر في هذا الإصدار</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>إعدادات لوحة الاتجاهات</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>الموضع %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Range %</source>
        <translation>المدى %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>الإزاحة للأعلى % (0.0 ~ 50.0)</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>تأخير الإفلات (0 ~ 200ms)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>أخرى</translation>
    </message>
</context>
<context>
    <name>ExtremeVideoScreen</name>
    <message>
        <source>The external viewer at %1 could not be started (%2).</source>
        <extracomment>%1: the viewer program&apos;s path; %2: the system&apos;s reason, in its own words.</extracomment>
        <translation>تعذّر تشغيل العارض الخارجي الموجود في %1 (%2).</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>لم يُعثر على العارض الخارجي.</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>يبحث عنه الوضع الفائق في:
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>ضع العارض هناك، أو أوقف الوضع الفائق من الإعدادات لرؤية الصورة بدونه.</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>إذا لم يفتح، انسخ الرابط إلى المتصفح</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>تم النسخ إلى الحافظة</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>بصمة المشهد</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>حذف الموضع المحدد</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>إضافة موضع جديد</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>موضع النقر % (Ctrl + P)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>نقطة العينة %1 (Ctrl + Alt + %1 أو Ctrl + %1)</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>النقطة %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>اللون 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>الهامش 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>اللون 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>الهامش 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>المواضع ممتلئة.</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>الإعدادات العامة</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>تشغيل/إيقاف التعيين</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>فرض تبديل المشهد</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>تشغيل/إيقاف وضع التصويب</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>تغيير المفتاح</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>One-letter button that opens the key-map folder in the file browser; it is 24 x 24 pixels, so keep it to one letter or sign (D for directory).</extracomment>
        <translation>م</translation>
    </message>
</context>
<context>
    <name>GunSightPropertySetting</name>
    <message>
        <source>Shooting mode setting (Gun sight)</source>
        <translation>إعدادات وضع التصويب (المنظار)</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>موضع المركز %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>الحدود</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>نصف قطر الحدود %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>تأخير العودة إلى المركز (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>إفلات تلقائي</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>تأخير الإفلات التلقائي (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>الحساسية (0.1 ~ 2.0)</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>طريقة العودة إلى المركز</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>افتراضي</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>انتقل إلى [%1] للتعديل</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>الإعدادات العامة</translation>
    </message>
</context>
<context>
    <name>HelpContentView</name>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>تحديد الكل</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>الأسئلة الشائعة واتصل بنا</translation>
    </message>
    <message>
        <source>Email:</source>
        <extracomment>Before the support&apos;s e-mail address, on the help page shown until the real one is loaded.</extracomment>
        <translation>البريد الإلكتروني:</translation>
    </message>
</context>
<context>
    <name>HelperApkInstallDialog</name>
    <message>
        <source>Installing</source>
        <translation>جارٍ التثبيت</translation>
    </message>
    <message>
        <source>Please grant permission after complete</source>
        <translation>امنح الإذن بعد اكتمال التثبيت</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>امسح رمز QR بهاتفك، ثم ثبّت التطبيق.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;تنزيل&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>مساعد QUIB+‎</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>اكتمل التثبيت</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>يرجى منح الإذن</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>فشل التثبيت</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>فشل التثبيت، يرجى التثبيت يدويًا</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>فشل التثبيت التلقائي</translation>
    </message>
</context>
<context>
    <name>KeyItemBase</name>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>نظرة حرة</translation>
    </message>
</context>
<context>
    <name>KeyItemScriptTap</name>
    <message>
        <source>Script</source>
        <extracomment>Kind of key in the editor&apos;s key list: runs a small script.</extracomment>
        <translation>سكربت</translation>
    </message>
</context>
<context>
    <name>KeyItemSmartTap</name>
    <message>
        <source>SmartTap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one of several places, chosen by what the screen shows.</extracomment>
        <translation>نقر ذكي</translation>
    </message>
</context>
<context>
    <name>KeyItemTap</name>
    <message>
        <source>Tap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one place of the screen.</extracomment>
        <translation>نقر</translation>
    </message>
</context>
<context>
    <name>KeyMapperManagerWindow</name>
    <message>
        <source>The game on the phone is not known yet, please try again in a moment</source>
        <translation>لم تُعرف اللعبة على الهاتف بعد، يرجى المحاولة بعد لحظات</translation>
    </message>
    <message>
        <source>name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>المشهد الافتراضي</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>عجلة الماوس للسحب</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>إظهار نقطة التصويب الحمراء</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>الموضع %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>إعداد المفاتيح</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>شرح بصمة المشهد</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>إضافة سكربت</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[متقدم]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>فارغ تمامًا</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>خصّصه حسب احتياجك</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[قالب]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>نقر وتحرير الماوس</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>عند ضغط المفتاح ينقر على موضع، ثم يحرر مؤشر الماوس</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>نقر وتحرير الماوس (مع الضغط المستمر)</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>مثل السابق، لكن عند إفلات المفتاح ينقر على الموضع نفسه ويدخل وضع التصويب</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>تحرير مؤشر الماوس مؤقتًا</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>يخرج من وضع التصويب عند ضغط المفتاح ويدخله عند إفلاته</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>اضغط [ %1 ] للتشغيل/الإيقاف</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>هذا المفتاح مستخدم بالفعل.</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>فشل الحفظ</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>تم الحفظ بنجاح</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>استعادة الإعداد الافتراضي</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>فشلت الاستعادة</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>هل تريد مسح كل مفاتيح [ %1 ]</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>هل أنت متأكد من حذف الإعداد السحابي؟</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>هل أنت متأكد من حذف الإعداد المخصص؟</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>فتح ملف</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>الصور (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>المسار</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>لم تختر أي ملف.</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>تم العثور على إعداد مفاتيح جديد لهذا التطبيق، هل تريد تحميله؟</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>لا يوجد إعداد مفاتيح لهذه اللعبة، اتبع الدليل لإعدادها بسرعة</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>هل تريد استبدال الإعداد الحالي؟</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[قيد التعديل]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>New_scene</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>لا يمكن حذف المشهد الافتراضي.</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>حذف [ %1 ]</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>يقبل اسم المشهد الأحرف a-z و 0-9 فقط.</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ] موجود بالفعل</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>لقطة شاشة</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>مسح الكل</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>الافتراضي</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>الدليل</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>المشاهد</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>الإعدادات العامة</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>بصمة المشهد</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>اختصار المشهد</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>تغيير المفتاح</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>الإحداثيات</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>لوحة الاتجاهات</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>المفاتيح</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>المدى</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>وضع التصويب</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>تشغيل/إيقاف</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>الحدود</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>نظرة حرة</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>إضافة مفتاح النظرة الحرة</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>إضافة مفتاح النظرة الحرة</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>مفاتيح أخرى</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>انقر على لقطة الشاشة لإضافة مفتاح نقر</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>إضافة مفتاح سكربت</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>إضافة مفتاح ذكي</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>ملف</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>المشهد</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>الجهاز</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>السحابة</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>فتح مجلد الإعدادات</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>حذف الإعداد المخصص</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>حذف ملف الإعداد المخصص إن وُجد</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>حذف الإعداد السحابي المنزَّل</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>حذف ملف الإعداد السحابي المنزَّل</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>إضافة مشهد جديد</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>استيراد ملف لقطة شاشة</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>لقطة شاشة من الجهاز</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>إظهار المؤشر</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>إخفاء المؤشر</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>تنزيل الإعداد</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>رفع الإعداد</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>فتح ملف</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>حفظ الملف</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>حفظ باسم</translation>
    </message>
    <message>
        <source>Show touch</source>
        <translation>إظهار اللمسات</translation>
    </message>
    <message>
        <source>Hide touch</source>
        <translation>إخفاء اللمسات</translation>
    </message>
    <message>
        <source>The phone is disconnected. Your changes are kept, and Save still stores them.</source>
        <translation>انقطع اتصال الهاتف. تغييراتك باقية، ولا يزال «حفظ» يخزّنها.</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>انقطع اتصال الهاتف</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>الهاتف متصل من جديد.</translation>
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
        <translation>إعداد المفتاح</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>الموضع %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>النوع</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>ضغط مستمر ثم إفلات</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>نقر فقط</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] يقبل النقر فقط: اختر «نقر فقط» أو مفتاحًا آخر.</translation>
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
        <translation>الأسئلة الشائعة واتصل بنا</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>مدير الاتصال</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>الإعدادات العامة</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>لم يُعثر على أي جهاز أندرويد.</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>الشرح</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>جارٍ الاتصال...</translation>
    </message>
    <message>
        <source>Connect %1</source>
        <translation>جارٍ الاتصال %1</translation>
    </message>
    <message>
        <source>Please update your graphics driver.</source>
        <translation>يرجى تحديث برنامج تشغيل بطاقة الرسومات.</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>أدنى إصدار من OpenGL: %1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>إصدار OpenGL الحالي: %1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>يلزم إعادة التشغيل ليسري الإعداد</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>انقطع اتصال الهاتف %1.</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>إعداد مفتاح النظرة الحرة</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>موضع المركز %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>الحدود</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>نصف قطر الحدود %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>تأخير العودة إلى المركز (ms)</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>تأخير التفعيل (ms)</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>تأخير الإلغاء (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>إفلات تلقائي</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>تأخير الإفلات التلقائي (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>الحساسية (0.1 ~ 10.0)</translation>
    </message>
</context>
<context>
    <name>PanelForm</name>
    <message>
        <source>Back</source>
        <extracomment>Button: closes the panel.</extracomment>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>مفتاح التفعيل</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>تغيير المفتاح</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string &apos;LTR&apos; in left-to-right languages or to &apos;RTL&apos; in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;نعم</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;لا</translation>
    </message>
</context>
<context>
    <name>QUIBToolBar</name>
    <message>
        <source>Connection manager</source>
        <translation>مدير الاتصال</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>الإعدادات العامة</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>الأسئلة الشائعة واتصل بنا</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>إظهار صندوق الأدوات</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>يلزم إعادة التشغيل ليسري الإعداد</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>إعداد المفاتيح</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>إظهار/إخفاء مؤشر الماوس</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>تشغيل/إيقاف نقل الصوت</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>تشغيل/إيقاف شاشة الهاتف</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>ملء الشاشة [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>إظهار مواضع المفاتيح [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>رفع الصوت</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>خفض الصوت</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>شريط الإشعارات</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>زر التشغيل</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>أدوات أكثر/أقل</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>إخفاء صندوق الأدوات</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>المهام</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>رجوع</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>مفتاح تشغيل تعيين المفاتيح</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>اختيار اللون</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>الخاصية</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>القيمة</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>Red</source>
        <translation>أحمر</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>أخضر</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>أزرق</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>الشفافية</translation>
    </message>
    <message>
        <source>True</source>
        <translation>نعم</translation>
    </message>
    <message>
        <source>False</source>
        <translation>لا</translation>
    </message>
</context>
<context>
    <name>QwertyDialog</name>
    <message>
        <source>Forward (FMB)</source>
        <translation>الأمام (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>الخلف (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>اختر المفتاح المراد تعيينه</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>المفتاح [ %1 ] مستخدم بالفعل.</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;يمكنك استخدام &lt;span style=&quot; color:#0cc6e9;&quot;&gt;اختصار لوحة المفاتيح&lt;/span&gt; لتبديل مشاهد تعيين المفاتيح، أو النقر على &lt;span style=&quot; color:#0cc6e9;&quot;&gt;الزر في صندوق الأدوات&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;الاختصار &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>عارض QUIB+‎</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>إعداد مفتاح السكربت</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>عند الضغط</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>عند الإفلات</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>اكتب الأوامر التي تُنفَّذ أثناء ضغط المفتاح.</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>اكتب الأوامر التي تُنفَّذ عند إفلات المفتاح.</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### الأوامر</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>ينقر على الشاشة مرة واحدة</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>يؤخر الإجراء التالي (n) ميلي ثانية</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>يدخل وضع التصويب</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>يخرج من وضع التصويب</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>يفعّل المشهد الذي تحدده.</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>يمكن تحديد الكود.</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>الشرح والأمثلة</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>هذه الأسطر غير مفهومة ولن تُحفظ:</translation>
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
        <translation>اكتمل تحديث كان قد توقف؛ يعمل QUIB+‎ الآن بالإصدار الجديد.</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>توقف تحديث، لذلك لا يزال QUIB+‎ يعمل بالإصدار %1.</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>لم يبدأ الإصدار الجديد، لذلك عاد QUIB+‎ إلى الإصدار %1.</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>تعذّر تثبيت التحديث، لذلك لا يزال QUIB+‎ يعمل بالإصدار %1.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>General</source>
        <translation>عام</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>الإصدار</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>التحقق من التحديثات</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>مفتاح الإخفاء</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation>اتجاه الشاشة</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>طبيعي</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>النافذة في المقدمة دائمًا</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>إبقاء الشاشة مضاءة</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>إظهار مواضع المفاتيح</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>إظهار FPS</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>إظهار الإحصاءات</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>شفافية المفاتيح</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>حساسية الماوس العامة</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>الأداء</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>معدل البت</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>الدقة</translation>
    </message>
    <message>
        <source>Max FPS</source>
        <translation>أقصى FPS</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>الأقصى</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation>إظهار المؤشر على هاتفك</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;جرّب وضع الهاتف، بلا تأخير&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>تفعيل الوضع الفائق</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>(فعّله إذا كان التأخير كبيرًا)</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>تفعيل تسريع الهاتف</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>رفع قيم الأداء قد يسبب تقطيعًا</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>معدل البت العالي قد يقطع اتصال بعض الهواتف</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>الدقة العالية قد تقطع اتصال بعض الهواتف</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>يمكنك النظر إلى شاشة الهاتف واللعب بلا أي تأخير</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>وضع الهاتف، بلا تأخير</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>انقر زر الإعدادات للإعداد</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>إعداد المفتاح الذكي</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>الوصف</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>المواضع</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>إضافة موضع جديد</translation>
    </message>
    <message>
        <source>Position: (%1%, %2%)</source>
        <translation>الموضع: (%1%, %2%)</translation>
    </message>
</context>
<context>
    <name>UpdateProcessDialog</name>
    <message>
        <source>upgrading</source>
        <translation>جارٍ الترقية</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>الخطوة التالية</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>خدمة التحديث</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>لم يبدأ بعد.</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>جارٍ المعالجة.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>فشل التنزيل.</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>فشل التحقق من ملف الترقية. يرجى المحاولة مرة أخرى</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>اكتمل التنزيل، يرجى الانتقال إلى الخطوة التالية</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>تعذّر بدء التحديث. يرجى المحاولة لاحقًا.</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>تعمل نسخة QUIB+‎ هذه من مجلد البناء ولا تحدّث نفسها. يرجى تثبيت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>يستطيع مستخدمون آخرون تغيير المجلد %1، لذلك لا يحدّث QUIB+‎ نفسه هناك. احتفظ بـ QUIB+‎ في مجلد لا يستطيع تغييره سواك، مثل %2، أو ثبّت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>العنصر %1 لا يخص QUIB+‎، لذلك لا يستطيع QUIB+‎ تحديث نفسه ما دام موجودًا. يرجى إزالته، أو تثبيت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>العنصر %1 يخص المستخدم %2 لا QUIB+‎، لذلك لا يستطيع QUIB+‎ تحديث نفسه ما دام موجودًا. يرجى إزالته أو نقله إلى مكان آخر، أو تثبيت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>العنصر %1 يخص المستخدم %2 لا QUIB+‎، لذلك لا يستطيع QUIB+‎ تحديث نفسه ما دام موجودًا، ولا يستطيع إزالته إلا %2 أو مسؤول النظام. احتفظ بـ QUIB+‎ في مجلد لا يستطيع تغييره سواك، مثل %3، أو ثبّت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>QUIB+‎ مثبّت في مجلد النظام %1 ولا يحدّث نفسه هناك. يرجى تثبيت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>يحتوي مجلد QUIB+‎ أيضًا على %1، وهو ليس جزءًا من QUIB+‎. التحديث يستبدل المجلد كله، لذلك لا يحدّث QUIB+‎ نفسه هناك. احتفظ بـ QUIB+‎ في مجلد خاص به، مثل %2، أو ثبّت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>مجلد QUIB+‎ %1 يخص المستخدم %2، لذلك لا يستبدله QUIB+‎. احتفظ بـ QUIB+‎ في مجلد يخصك، مثل %3، أو ثبّت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>لا يستطيع QUIB+‎ تحديث نفسه في %1: يضع التحديث الإصدار الجديد بجوار ذلك المجلد، في %2، ولا تستطيع الكتابة في %2. انقل QUIB+‎ إلى مجلد خاص به داخل مجلد تستطيع الكتابة فيه، مثل %3، أو ثبّت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>لا تستطيع الكتابة في مجلد QUIB+‎ %1، لذلك لا يستطيع QUIB+‎ تحديث نفسه هناك. انقل QUIB+‎ إلى مجلد خاص به داخل مجلد تستطيع الكتابة فيه، مثل %2، أو ثبّت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>لا يستطيع QUIB+‎ تحديث نفسه: الملف %1 الذي يجري التحديث مفقود أو لا يمكن تشغيله. يرجى تثبيت الإصدار الجديد من صفحة التنزيل.</translation>
    </message>
</context>
<context>
    <name>UpgradeTipsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>الخطوة التالية</translation>
    </message>
    <message>
        <source>New version found</source>
        <translation>يتوفر إصدار جديد</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>ليس الآن</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>ترقية</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>إصدار الترقية:</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>للخروج من ملء الشاشة</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>المشهد</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>اضغط [ %1 ] لتشغيل/إيقاف وضع التصويب</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>الإعداد السريع لتعيين المفاتيح</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>تعذّر تحميل صفحة تعيين المفاتيح</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>تأكد من اتصال هذا الكمبيوتر بالإنترنت، ثم حاول مرة أخرى.</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>إعادة المحاولة</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>خدمة تعيين المفاتيح لا تستجيب. حاول مرة أخرى بعد قليل.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>إغلاق</translation>
    </message>
</context>
</TS>
