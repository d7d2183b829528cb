<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>QUIB+ sẽ tự kết nối ngay khi có thể.</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>Chưa cài đặt adb</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>QUIB+ kết nối với điện thoại qua adb, nhưng không tìm thấy adb. Hãy cài gói adb của Debian (sudo apt install adb).</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>Hãy cho phép gỡ lỗi USB trên điện thoại</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>Điện thoại %1 đang chờ bạn cho phép: hãy mở khóa rồi nhấn &quot;Cho phép&quot; trong thông báo &quot;Cho phép gỡ lỗi USB?&quot;.</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>Điện thoại đang ngoại tuyến</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>adb thấy điện thoại %1 nhưng không kết nối được. Hãy rút cáp rồi cắm lại, hoặc tắt rồi bật lại gỡ lỗi USB.</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>Không truy cập được điện thoại</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>Máy tính này không cho phép bạn dùng điện thoại %1. Hãy cài gói android-sdk-platform-tools-common của Debian rồi cắm lại điện thoại.</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>adb không kết nối được với máy chủ của nó</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>adb tìm máy chủ của nó tại %1 nhưng không có gì trả lời ở đó. Hãy khởi động bằng &quot;adb start-server&quot;, hoặc kiểm tra ANDROID_ADB_SERVER_ADDRESS và ANDROID_ADB_SERVER_PORT.</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>Máy chủ adb không trả lời theo cách của adb</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>Có chương trình trả lời tại %1, nơi adb tìm máy chủ của nó, nhưng đó không phải máy chủ adb. Hãy đóng chương trình đang giữ cổng này, hoặc chỉ cho adb một cổng khác bằng ANDROID_ADB_SERVER_PORT.</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>Không thể tạo dịch vụ truyền âm thanh</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>Điện thoại đã ngừng gửi âm thanh</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>Ứng dụng trợ giúp trên điện thoại không gửi âm thanh</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>Hỗ trợ đầy đủ</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>Đang hỗ trợ</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>Sẽ hỗ trợ sau</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Hướng dẫn</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>Cách kết nối điện thoại Android với máy tính</translation>
    </message>
    <message>
        <source>Email：</source>
        <translation>Email: </translation>
    </message>
</context>
<context>
    <name>ConnectingPage</name>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>Quản lý kết nối</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>Đang kết nối tới %1</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>Đang gửi máy chủ điện thoại: %1 / %2 kB</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>Đang gửi máy chủ điện thoại...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>Đang khởi động máy chủ điện thoại...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>Đang chờ hình ảnh...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>Thiếu tệp máy chủ điện thoại</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>Việc gửi sang điện thoại bị đứng</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>Không gửi được máy chủ điện thoại</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>adb không phản hồi</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>Điện thoại từ chối kết nối</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>Không còn cổng cục bộ trống</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>Không khởi động được máy chủ điện thoại</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>Không có hình ảnh nào từ điện thoại</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Không kết nối được</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>Nếu vẫn không được, hãy khởi động lại adb: đóng QUIB+ rồi chạy &quot;adb kill-server&quot; trong cửa sổ dòng lệnh.</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>Hãy rút điện thoại rồi cắm lại, sau đó kết nối lại.</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb không chuyển được gì sang %1 trong %2 giây.</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb không sao chép được tệp sang %1. adb báo: %2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>Hãy mở khóa điện thoại.</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb không phản hồi trong %2 giây khi kết nối %1.</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>%1 từ chối cả hai loại đường hầm mà QUIB+ yêu cầu adb. adb báo: %2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>Hãy rút điện thoại rồi cắm lại, hoặc tắt rồi bật lại gỡ lỗi USB.</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>Các chương trình khác đang giữ cổng cục bộ mà QUIB+ dành cho điện thoại. Hãy đóng các chương trình chiếu màn hình điện thoại rồi kết nối lại.</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb không chạy được máy chủ trên %1. adb báo: %2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>Hãy mở khóa điện thoại rồi kết nối lại; nếu vẫn lỗi, hãy khởi động lại điện thoại.</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Máy chủ điện thoại đang chạy trên %1 nhưng không có hình ảnh nào trong %2 giây.</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Không kết nối được với điện thoại %1.</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>Máy chủ điện thoại đã dừng</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>Hãy kiểm tra tệp máy chủ có đúng phiên bản %1 mà QUIB+ cần không: %2 hướng dẫn cách làm.</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>QUIB+ gửi tệp này sang điện thoại để hiển thị màn hình, và đã tìm nó tại:
%1

Tệp này là gì, lấy ở đâu và cách kiểm tra: %2</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Máy chủ trên %1 dừng %2 giây sau khi khởi động mà không báo gì.</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>Máy chủ trên %1 dừng %2 giây sau khi khởi động. Dòng cuối cùng: %3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Máy chủ điện thoại đang chạy trên %1 nhưng không kết nối với QUIB+ trong %2 giây.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Máy chủ điện thoại trên %1 đã kết nối nhưng không báo kích thước màn hình trong %2 giây.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Máy chủ điện thoại trên %1 đã kết nối nhưng ngắt trước khi báo một kích thước màn hình có thể hiển thị.</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Máy chủ điện thoại trên %1 đã kết thúc luồng hình ảnh trước hình ảnh đầu tiên.</translation>
    </message>
</context>
<context>
    <name>ConnectionManagerWidget</name>
    <message>
        <source>Devices</source>
        <translation>Thiết bị</translation>
    </message>
    <message>
        <source>Enable Wi-Fi support</source>
        <translation>Bật kết nối Wi-Fi</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Kết nối</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>Làm mới thiết bị</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>Vẫn chưa được? Nhấn để chẩn đoán</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[Ngoại tuyến]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[Đã kết nối]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>Bắt tay kết nối Wi-Fi thất bại</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Ngắt kết nối</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>Kết nối Wi-Fi có thể trễ hơn</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>Khi dùng Wi-Fi, nên bật [hiện con trỏ chuột] trên điện thoại</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>Wi-Fi kém ổn định hơn USB</translation>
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
        <translation>Gỡ lỗi USB (Cài đặt bảo mật)</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>Nếu không bật, thiết bị Xiaomi không thể mô phỏng nhấn phím</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Vui lòng cấp quyền</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>Cài đặt APK vào điện thoại?</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>Đang tắt âm thanh</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>Cài đặt ứng dụng để truyền âm thanh?</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>Ứng dụng này dùng để truyền âm thanh. Nếu hủy, âm thanh sẽ không được truyền. Một số ứng dụng sẽ không có tiếng do giới hạn của chính chúng.</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>Đang bật âm thanh</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>Tắt con trỏ chuột</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>Cài đặt ứng dụng để hiện con trỏ?</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>Ứng dụng này dùng để hiện con trỏ trên điện thoại. Nếu hủy, con trỏ chuột sẽ không hiện trên điện thoại</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>Bật con trỏ chuột</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>Đang cài đặt ứng dụng trợ giúp, vui lòng chờ</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>Đang cài đặt APK</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>Nếu không có tiếng, hãy bật lại</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>Vẫn không có tiếng? Có thể do giới hạn của một số ứng dụng</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>Nếu không thấy con trỏ chuột, hãy mở ứng dụng QUIB+ trên điện thoại và cấp quyền</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>Bản dựng này không có phần cài đặt</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>Bản dựng này không có phần trợ giúp</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>Bản dựng này không có trình chỉnh sửa phím</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>Cài đặt D-pad</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Vị trí %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Mô tả</translation>
    </message>
    <message>
        <source>Range %</source>
        <translation>Phạm vi %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>Lệch lên trên % (0.0 ~ 50.0)</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>Độ trễ nhả (0 ~ 200ms)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Loại</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Khác</translation>
    </message>
</context>
<context>
    <name>ExtremeVideoScreen</name>
    <message>
        <source>The external viewer at %1 could not be started (%2).</source>
        <extracomment>%1: the viewer program&apos;s path; %2: the system&apos;s reason, in its own words.</extracomment>
        <translation>Không thể khởi động trình xem bên ngoài tại %1 (%2).</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>Không tìm thấy trình xem bên ngoài.</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>Chế độ cực hạn tìm nó tại:
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>Hãy đặt trình xem vào đó, hoặc tắt chế độ cực hạn trong cài đặt để xem hình mà không cần nó.</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>Nếu không mở được, hãy sao chép liên kết vào trình duyệt</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Sao chép</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>Đã sao chép vào bộ nhớ tạm</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>Dấu hiệu cảnh</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>Xóa vị trí đã chọn</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Thêm vị trí mới</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>Vị trí chạm % (Ctrl + P)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Mô tả</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>Điểm lấy mẫu %1 (Ctrl + Alt + %1 hoặc Ctrl + %1)</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>Điểm %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>Màu 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>Sai số 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>Màu 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>Sai số 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>Đã hết chỗ cho vị trí.</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>Cài đặt chung</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>Bật/tắt ánh xạ phím</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>Buộc chuyển cảnh</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>Bật/tắt chế độ bắn</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Đổi phím</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>One-letter button that opens the key-map folder in the file browser; it is 24 x 24 pixels, so keep it to one letter or sign (D for directory).</extracomment>
        <translation>T</translation>
    </message>
</context>
<context>
    <name>GunSightPropertySetting</name>
    <message>
        <source>Shooting mode setting (Gun sight)</source>
        <translation>Cài đặt chế độ bắn (tâm ngắm)</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Vị trí tâm %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Mô tả</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Giới hạn</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Bán kính giới hạn %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Độ trễ về tâm (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Tự động nhả</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Độ trễ tự động nhả (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>Độ nhạy (0.1 ~ 2.0)</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>Kiểu về tâm</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Mặc định</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>Vui lòng vào [%1] để chỉnh sửa</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>Cài đặt chung</translation>
    </message>
</context>
<context>
    <name>HelpContentView</name>
    <message>
        <source>Copy</source>
        <translation>Sao chép</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Chọn tất cả</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Câu hỏi thường gặp &amp; Liên hệ</translation>
    </message>
    <message>
        <source>Email:</source>
        <extracomment>Before the support&apos;s e-mail address, on the help page shown until the real one is loaded.</extracomment>
        <translation>Email:</translation>
    </message>
</context>
<context>
    <name>HelperApkInstallDialog</name>
    <message>
        <source>Installing</source>
        <translation>Đang cài đặt</translation>
    </message>
    <message>
        <source>Please grant permission after complete</source>
        <translation>Vui lòng cấp quyền sau khi hoàn tất</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>Quét mã QR bằng điện thoại rồi cài đặt.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Tải xuống&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>Trợ giúp QUIB+</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>Cài đặt xong</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Vui lòng cấp quyền</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>Cài đặt thất bại</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>Thất bại, vui lòng cài đặt thủ công</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>Cài đặt tự động thất bại</translation>
    </message>
</context>
<context>
    <name>KeyItemBase</name>
    <message>
        <source>Settings</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Xóa</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>Nhìn tự do</translation>
    </message>
</context>
<context>
    <name>KeyItemScriptTap</name>
    <message>
        <source>Script</source>
        <extracomment>Kind of key in the editor&apos;s key list: runs a small script.</extracomment>
        <translation>Kịch bản</translation>
    </message>
</context>
<context>
    <name>KeyItemSmartTap</name>
    <message>
        <source>SmartTap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one of several places, chosen by what the screen shows.</extracomment>
        <translation>Chạm thông minh</translation>
    </message>
</context>
<context>
    <name>KeyItemTap</name>
    <message>
        <source>Tap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one place of the screen.</extracomment>
        <translation>Chạm</translation>
    </message>
</context>
<context>
    <name>KeyMapperManagerWindow</name>
    <message>
        <source>The game on the phone is not known yet, please try again in a moment</source>
        <translation>Chưa xác định được trò chơi trên điện thoại, vui lòng thử lại sau giây lát</translation>
    </message>
    <message>
        <source>name</source>
        <translation>tên</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>Cảnh mặc định</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Mô tả</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>Lăn chuột để vuốt</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>Hiện chấm đỏ tâm ngắm</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Vị trí %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>Cài đặt phím</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>Hướng dẫn dấu hiệu cảnh</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>Thêm kịch bản</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[Nâng cao]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>Hoàn toàn trống</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>Tự tùy chỉnh theo nhu cầu</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[Mẫu]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>Chạm &amp; nhả chuột</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>Khi nhấn phím, chạm vào một vị trí rồi nhả con trỏ chuột</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>Chạm &amp; nhả chuột (giữ)</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>Như trên, nhưng khi nhả phím sẽ chạm lại đúng vị trí đó và vào chế độ bắn</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>Tạm nhả con trỏ chuột</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>Thoát chế độ bắn khi nhấn phím và vào lại chế độ bắn khi nhả phím</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>Nhấn [ %1 ] để bật/tắt</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>Phím này đã được dùng.</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>Lưu thất bại</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>Đã lưu thành công</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>Khôi phục cấu hình mặc định</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>Khôi phục thất bại</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>Bạn có muốn xóa tất cả phím của [ %1 ]</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>Bạn chắc chắn muốn xóa cấu hình đám mây?</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>Bạn chắc chắn muốn xóa cấu hình tùy chỉnh?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Mở tệp</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>Hình ảnh (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Đường dẫn</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>Bạn chưa chọn tệp nào.</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>Đã phát hiện cấu hình phím mới cho ứng dụng này, bạn có muốn tải không?</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>Trò chơi này chưa có cấu hình phím, hãy làm theo hướng dẫn để cài nhanh</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>Ghi đè cấu hình hiện tại?</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[Đang sửa]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>New_scene</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>Không thể xóa cảnh mặc định.</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>Xóa [ %1 ]</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>Tên cảnh chỉ chấp nhận ký tự a-z và 0-9.</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ] đã tồn tại</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>Chụp màn hình</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lưu</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Xóa tất cả</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>Mặc định</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>Hướng dẫn</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Cảnh</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>Cài đặt chung</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>Dấu hiệu cảnh</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>Phím tắt cảnh</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Đổi phím</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>Tọa độ</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>D-pad</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>Phím</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>Phạm vi</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>Chế độ bắn</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>Bật/Tắt</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>Giới hạn</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>Nhìn tự do</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>Thêm phím nhìn tự do</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>Thêm phím nhìn tự do</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>Phím khác</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>Nhấn vào ảnh chụp để thêm phím chạm</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>Thêm phím kịch bản</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>Thêm phím thông minh</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>Tệp</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>Cảnh</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>Thiết bị</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>Đám mây</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>Mở thư mục cấu hình</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>Xóa cấu hình tùy chỉnh</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>Xóa tệp cấu hình tùy chỉnh nếu có</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>Xóa cấu hình đám mây đã tải</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>Xóa tệp cấu hình đám mây đã tải</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>Thêm cảnh mới</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>Nhập tệp ảnh chụp màn hình</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>Chụp màn hình từ thiết bị</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>Hiện con trỏ</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>Ẩn con trỏ</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>Tải xuống cấu hình</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>Tải lên cấu hình</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>Mới</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Mở tệp</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Lưu tệp</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Lưu thành</translation>
    </message>
    <message>
        <source>Show touch</source>
        <translation>Hiện thao tác chạm</translation>
    </message>
    <message>
        <source>Hide touch</source>
        <translation>Ẩn thao tác chạm</translation>
    </message>
    <message>
        <source>The phone is disconnected. Your changes are kept, and Save still stores them.</source>
        <translation>Điện thoại đã ngắt kết nối. Thay đổi của bạn vẫn được giữ và nút &quot;Lưu&quot; vẫn lưu được.</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>Điện thoại đã ngắt kết nối</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>Điện thoại đã kết nối lại.</translation>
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
        <translation>Cài đặt phím</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Vị trí %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Mô tả</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Loại</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>Giữ &amp; nhả</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>Chỉ chạm</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] chỉ có thể chạm: hãy chọn &quot;Chỉ chạm&quot; hoặc phím khác.</translation>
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
        <translation>Câu hỏi thường gặp &amp; Liên hệ</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>Quản lý kết nối</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Cài đặt chung</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>Không tìm thấy thiết bị Android nào.</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Hướng dẫn</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>Đang kết nối...</translation>
    </message>
    <message>
        <source>Connect %1</source>
        <translation>Đang kết nối %1</translation>
    </message>
    <message>
        <source>Please update your graphics driver.</source>
        <translation>Vui lòng cập nhật trình điều khiển đồ họa.</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>Phiên bản OpenGL tối thiểu: %1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>Phiên bản OpenGL hiện tại: %1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>Cần khởi động lại để cài đặt có hiệu lực</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>Điện thoại %1 đã ngắt kết nối.</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>Cài đặt phím nhìn tự do</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Vị trí tâm %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Mô tả</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Giới hạn</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Bán kính giới hạn %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Độ trễ về tâm (ms)</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>Độ trễ kích hoạt (ms)</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>Độ trễ hủy kích hoạt (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Tự động nhả</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Độ trễ tự động nhả (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>Độ nhạy (0.1 ~ 10.0)</translation>
    </message>
</context>
<context>
    <name>PanelForm</name>
    <message>
        <source>Back</source>
        <extracomment>Button: closes the panel.</extracomment>
        <translation>Quay lại</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Lưu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Xóa</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>Phím</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Đổi phím</translation>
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
        <translation>Hủy</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Có</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Không</translation>
    </message>
</context>
<context>
    <name>QUIBToolBar</name>
    <message>
        <source>Connection manager</source>
        <translation>Quản lý kết nối</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Cài đặt chung</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Câu hỏi thường gặp &amp; Liên hệ</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>Hiện hộp công cụ</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>Cần khởi động lại để cài đặt có hiệu lực</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>Cài đặt phím</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>Hiện/ẩn con trỏ chuột</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>Bật/tắt truyền âm thanh</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>Bật/tắt màn hình điện thoại</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>Toàn màn hình [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>Hiện vị trí phím [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Tăng âm lượng</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Giảm âm lượng</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>Thanh thông báo</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>Nút nguồn</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>Thêm/bớt công cụ</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>Ẩn hộp công cụ</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Đa nhiệm</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Màn hình chính</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Quay lại</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>Công tắc ánh xạ phím</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>Chọn màu</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Thuộc tính</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Giá trị</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>Red</source>
        <translation>Đỏ</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Lục</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Lam</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Độ trong suốt</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Có</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Không</translation>
    </message>
</context>
<context>
    <name>QwertyDialog</name>
    <message>
        <source>Forward (FMB)</source>
        <translation>Tiến (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>Lùi (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>Chọn phím ánh xạ</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>Phím [ %1 ] đã được dùng.</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Bạn có thể dùng &lt;span style=&quot; color:#0cc6e9;&quot;&gt;phím tắt&lt;/span&gt; để đổi cảnh ánh xạ phím, hoặc nhấn &lt;span style=&quot; color:#0cc6e9;&quot;&gt;nút trên hộp công cụ&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Phím tắt &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>Trình xem QUIB+</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>Cài đặt phím kịch bản</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>Khi nhấn</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>Khi nhả</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Mô tả</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>Viết các thao tác khi phím đang được nhấn.</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>Viết các thao tác khi phím được nhả.</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### Lệnh</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>Chạm màn hình một lần</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>Làm trễ thao tác tiếp theo (n) ms</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>Vào chế độ bắn</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>Thoát chế độ bắn</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>Kích hoạt cảnh bạn đã đặt.</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>Có thể chọn mã.</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>Hướng dẫn &amp; ví dụ</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>Các dòng sau không hiểu được và sẽ không được lưu:</translation>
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
        <translation>Bản cập nhật bị gián đoạn đã được hoàn tất; QUIB+ chạy phiên bản mới.</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>Bản cập nhật đã bị gián đoạn, nên QUIB+ vẫn chạy phiên bản %1.</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>Phiên bản mới không khởi động được, nên QUIB+ đã quay lại phiên bản %1.</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>Không cài đặt được bản cập nhật, nên QUIB+ vẫn chạy phiên bản %1.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Chung</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Phiên bản</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Kiểm tra cập nhật</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Ngôn ngữ</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>Phím ông chủ</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation>Hướng màn hình</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Tự nhiên</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>Cửa sổ luôn trên cùng</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Giữ màn hình luôn sáng</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>Hiện vị trí phím</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>Hiện FPS</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>Hiện thông tin thống kê</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>Độ trong suốt của phím</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>Độ nhạy chuột chung</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Hiệu năng</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Tốc độ bit</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Độ phân giải</translation>
    </message>
    <message>
        <source>Max FPS</source>
        <translation>FPS tối đa</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Tối đa</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation>Hiện con trỏ trên điện thoại</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Thử chế độ điện thoại, không độ trễ&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>Bật chế độ cực hạn</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>(Bật khi độ trễ cao)</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>Bật tăng tốc điện thoại</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>Tăng các chỉ số hiệu năng có thể gây giật</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>Tốc độ bit cao có thể làm một số điện thoại mất kết nối</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>Độ phân giải cao có thể làm một số điện thoại mất kết nối</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>Bạn có thể nhìn màn hình điện thoại và chơi mà không có độ trễ</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>Chế độ điện thoại, không độ trễ</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>Nhấn nút cài đặt để thiết lập</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Cài đặt</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Xóa</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>Cài đặt phím thông minh</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Mô tả</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Vị trí</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Thêm vị trí mới</translation>
    </message>
    <message>
        <source>Position: (%1%, %2%)</source>
        <translation>Vị trí: (%1%, %2%)</translation>
    </message>
</context>
<context>
    <name>UpdateProcessDialog</name>
    <message>
        <source>upgrading</source>
        <translation>đang nâng cấp</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Thoát</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Bước tiếp theo</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>Dịch vụ cập nhật</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>chưa bắt đầu.</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>đang xử lý.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>tải xuống thất bại.</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>Kiểm tra tệp nâng cấp thất bại. Vui lòng thử lại</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>Đã tải xong, vui lòng làm bước tiếp theo</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>Không thể bắt đầu cập nhật. Vui lòng thử lại sau.</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>Bản QUIB+ này chạy từ thư mục bản dựng nên không tự cập nhật. Vui lòng cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>Người dùng khác có thể thay đổi thư mục %1, nên QUIB+ không tự cập nhật ở đó. Hãy để QUIB+ trong một thư mục chỉ bạn mới thay đổi được, ví dụ %2, hoặc cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>%1 không thuộc về QUIB+, nên QUIB+ không tự cập nhật được khi nó còn ở đó. Vui lòng xóa nó, hoặc cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>%1 thuộc về người dùng %2, không phải của QUIB+, nên QUIB+ không tự cập nhật được khi nó còn ở đó. Vui lòng xóa hoặc chuyển nó sang chỗ khác, hoặc cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>%1 thuộc về người dùng %2, không phải của QUIB+, nên QUIB+ không tự cập nhật được khi nó còn ở đó, và chỉ %2 hoặc quản trị viên mới xóa được nó. Hãy để QUIB+ trong một thư mục chỉ bạn mới thay đổi được, ví dụ %3, hoặc cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>QUIB+ được cài trong thư mục hệ thống %1 nên không tự cập nhật ở đó. Vui lòng cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>Thư mục của QUIB+ còn chứa %1, không thuộc QUIB+. Bản cập nhật thay cả thư mục, nên QUIB+ không tự cập nhật ở đó. Hãy để QUIB+ trong một thư mục riêng, ví dụ %2, hoặc cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>Thư mục %1 của QUIB+ thuộc về người dùng %2, nên QUIB+ không thay thế nó. Hãy để QUIB+ trong một thư mục của riêng bạn, ví dụ %3, hoặc cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ không tự cập nhật được trong %1: bản cập nhật đặt phiên bản mới cạnh thư mục đó, trong %2, mà bạn không ghi được vào %2. Hãy chuyển QUIB+ vào một thư mục riêng nằm trong thư mục bạn ghi được, ví dụ %3, hoặc cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>Bạn không ghi được vào thư mục %1 của QUIB+, nên QUIB+ không tự cập nhật được ở đó. Hãy chuyển QUIB+ vào một thư mục riêng nằm trong thư mục bạn ghi được, ví dụ %2, hoặc cài phiên bản mới từ trang tải xuống.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>QUIB+ không tự cập nhật được: %1, tệp thực hiện việc cập nhật, bị thiếu hoặc không chạy được. Vui lòng cài phiên bản mới từ trang tải xuống.</translation>
    </message>
</context>
<context>
    <name>UpgradeTipsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Hủy</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Bước tiếp theo</translation>
    </message>
    <message>
        <source>New version found</source>
        <translation>Đã có phiên bản mới</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Để sau</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Nâng cấp</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>Phiên bản nâng cấp:</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>thoát toàn màn hình</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>Cảnh</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>Nhấn [ %1 ] để bật/tắt chế độ bắn</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>Cài đặt nhanh ánh xạ phím</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>Không tải được trang ánh xạ phím</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>Hãy kiểm tra máy tính này đã kết nối mạng chưa, rồi thử lại.</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>Thử lại</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>Dịch vụ ánh xạ phím không trả lời. Hãy thử lại sau giây lát.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>Đóng</translation>
    </message>
</context>
</TS>
