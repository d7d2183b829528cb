<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>QUIB+ akan terhubung sendiri begitu memungkinkan.</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>adb belum terpasang</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>QUIB+ terhubung ke ponsel lewat adb, tetapi adb tidak ditemukan. Pasang paket adb dari Debian (sudo apt install adb).</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>Izinkan debugging USB di ponsel</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>Ponsel %1 menunggu izinmu: buka kuncinya lalu ketuk &quot;Izinkan&quot; pada pesan &quot;Izinkan proses debug USB?&quot;.</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>Ponsel sedang offline</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>adb melihat ponsel %1 tetapi tidak bisa menjangkaunya. Cabut lalu colokkan lagi, atau matikan lalu nyalakan debugging USB.</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>Ponsel tidak bisa diakses</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>Komputer ini tidak mengizinkanmu memakai ponsel %1. Pasang paket android-sdk-platform-tools-common dari Debian lalu colokkan ponsel lagi.</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>adb tidak bisa menjangkau servernya</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>adb mencari servernya di %1, dan tidak ada yang menjawab di sana. Jalankan dengan &quot;adb start-server&quot;, atau periksa ANDROID_ADB_SERVER_ADDRESS dan ANDROID_ADB_SERVER_PORT.</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>Server adb tidak menjawab sebagaimana adb</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>Ada yang menjawab di %1, tempat adb mencari servernya, tetapi itu bukan server adb. Tutup program yang memakai port ini, atau beri adb port lain dengan ANDROID_ADB_SERVER_PORT.</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>Gagal membuat layanan pengiriman suara</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>Ponsel berhenti mengirim suara</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>Aplikasi pembantu di ponsel tidak mengirim suara</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>Didukung penuh</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>Sedang didukung</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>Segera didukung</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>Cara menghubungkan ponsel Android ke PC</translation>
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
        <translation>Batal</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>Pengelola koneksi</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>Menghubungkan ke %1</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>Mengirim server ponsel: %1 dari %2 kB</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>Mengirim server ponsel...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>Menjalankan server ponsel...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>Menunggu gambar...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>Berkas server ponsel tidak ada</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>Pengiriman ke ponsel macet</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>Tidak bisa mengirim server ponsel</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>adb tidak menjawab</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>Ponsel menolak koneksi</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>Tidak ada port lokal yang kosong</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>Tidak bisa menjalankan server ponsel</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>Tidak ada gambar dari ponsel</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Tidak bisa terhubung</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>Jika itu tidak membantu, mulai ulang adb: tutup QUIB+ lalu jalankan &quot;adb kill-server&quot; di terminal.</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>Cabut ponsel lalu colokkan lagi, kemudian hubungkan lagi.</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb tidak memindahkan apa pun ke %1 selama %2 detik.</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb tidak bisa menyalinnya ke %1. Kata adb: %2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>Buka kunci ponsel.</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>adb tidak menjawab selama %2 detik saat menghubungkan %1.</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>%1 menolak kedua jenis terowongan yang diminta QUIB+ dari adb. Kata adb: %2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>Cabut ponsel lalu colokkan lagi, atau matikan lalu nyalakan debugging USB.</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>Program lain memakai port lokal yang ditawarkan QUIB+ ke ponsel. Tutup program yang menampilkan layar ponsel, lalu hubungkan lagi.</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>adb tidak bisa menjalankannya di %1. Kata adb: %2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>Buka kunci ponsel lalu hubungkan lagi; jika masih gagal, mulai ulang ponsel.</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Server ponsel berjalan di %1, tetapi tidak ada gambar dalam %2 detik.</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Tidak bisa terhubung ke ponsel %1.</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>Server ponsel berhenti</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>Pastikan berkas server adalah versi %1, versi yang diharapkan QUIB+: %2 menjelaskan caranya.</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>QUIB+ mengirim berkas ini ke ponsel untuk menampilkan layarnya, dan mencarinya di sini:
%1

Apa berkas ini, di mana mendapatkannya, dan cara memeriksanya: %2</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Server di %1 berhenti %2 detik setelah dijalankan, tanpa pesan apa pun.</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>Server di %1 berhenti %2 detik setelah dijalankan. Kata terakhirnya: %3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Server ponsel berjalan di %1, tetapi tidak terhubung ke QUIB+ dalam %2 detik.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Server ponsel di %1 sudah terhubung, tetapi tidak memberi tahu ukuran layarnya dalam %2 detik.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Server ponsel di %1 sudah terhubung, tetapi terputus sebelum memberi tahu ukuran layar yang dapat ditampilkan.</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Server ponsel di %1 mengakhiri aliran gambar sebelum gambar pertamanya.</translation>
    </message>
</context>
<context>
    <name>ConnectionManagerWidget</name>
    <message>
        <source>Devices</source>
        <translation>Perangkat</translation>
    </message>
    <message>
        <source>Enable Wi-Fi support</source>
        <translation>Aktifkan koneksi Wi-Fi</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Hubungkan</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>Segarkan perangkat</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>Masih belum bisa? Klik untuk diagnosis</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[Offline]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[Terhubung]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>Handshake koneksi Wi-Fi gagal</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Putuskan</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>Koneksi Wi-Fi bisa lebih lag</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>Saat memakai Wi-Fi, sebaiknya aktifkan [tampilkan kursor mouse] di ponsel</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>Wi-Fi kurang stabil dibanding USB</translation>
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
        <translation>Debugging USB (Setelan keamanan)</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>Tanpa ini, perangkat Xiaomi tidak bisa meniru klik tombol</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Berikan izin</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>Pasang APK ke ponselmu?</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>Mematikan suara</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>Pasang aplikasi untuk mengirim suara?</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>Aplikasi ini dipakai untuk mengirim suara. Jika dibatalkan, suara tidak akan dikirim. Beberapa aplikasi tidak bersuara karena batasannya sendiri.</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>Menyalakan suara</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>Matikan kursor mouse</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>Pasang aplikasi untuk menampilkan kursor?</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>Aplikasi ini dipakai untuk menampilkan kursor di ponselmu. Jika dibatalkan, kursor mouse tidak akan tampil di ponsel</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>Nyalakan kursor mouse</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>Aplikasi pembantu sedang dipasang, harap tunggu</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>Memasang APK</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>Jika tidak ada suara, nyalakan lagi</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>Masih tidak ada suara? Mungkin karena batasan aplikasi</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>Jika kursor mouse tidak muncul, buka aplikasi QUIB+ di ponsel dan berikan izin</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>Pengaturan tidak tersedia di versi ini</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>Bantuan tidak tersedia di versi ini</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>Editor pemetaan tombol tidak tersedia di versi ini</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>Pengaturan D-pad</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Posisi %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Range %</source>
        <translation>Jangkauan %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>Geser ke atas % (0.0 ~ 50.0)</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>Jeda lepas (0 ~ 200ms)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Jenis</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Lainnya</translation>
    </message>
</context>
<context>
    <name>ExtremeVideoScreen</name>
    <message>
        <source>The external viewer at %1 could not be started (%2).</source>
        <extracomment>%1: the viewer program&apos;s path; %2: the system&apos;s reason, in its own words.</extracomment>
        <translation>Penampil eksternal di %1 tidak bisa dijalankan (%2).</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>Penampil eksternal tidak ditemukan.</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>Mode ekstrem mencarinya di:
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>Taruh penampil di sana, atau matikan mode ekstrem di pengaturan untuk melihat gambar tanpanya.</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>Jika gagal, salin tautan ke browser</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>Disalin ke papan klip</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>Sidik adegan</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>Hapus posisi yang dipilih</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Tambah posisi baru</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>Posisi ketuk % (Ctrl + P)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>Titik sampel %1 (Ctrl + Alt + %1 atau Ctrl + %1)</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>Titik %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>Warna 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>Toleransi 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>Warna 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>Toleransi 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>Posisi sudah penuh.</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>Pengaturan umum</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>Nyala/mati pemetaan</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>Paksa ganti adegan</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>Nyala/mati mode tembak</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Ubah tombol</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>One-letter button that opens the key-map folder in the file browser; it is 24 x 24 pixels, so keep it to one letter or sign (D for directory).</extracomment>
        <translation>F</translation>
    </message>
</context>
<context>
    <name>GunSightPropertySetting</name>
    <message>
        <source>Shooting mode setting (Gun sight)</source>
        <translation>Pengaturan mode tembak (bidikan)</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Posisi tengah %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Batas</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Radius batas %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Jeda kembali ke tengah (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Lepas otomatis</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Jeda lepas otomatis (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>Sensitivitas (0.1 ~ 2.0)</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>Jenis kembali ke tengah</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Bawaan</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>Buka [%1] untuk mengubah</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>Pengaturan umum</translation>
    </message>
</context>
<context>
    <name>HelpContentView</name>
    <message>
        <source>Copy</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Pilih Semua</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>FAQ &amp; Hubungi kami</translation>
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
        <translation>Memasang</translation>
    </message>
    <message>
        <source>Please grant permission after complete</source>
        <translation>Berikan izin setelah selesai</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>Pindai kode QR dengan ponselmu, lalu pasang.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Unduh&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>Pembantu QUIB+</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>Pemasangan selesai</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Berikan izin</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>Pemasangan gagal</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>Gagal, pasang secara manual</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>Pemasangan otomatis gagal</translation>
    </message>
</context>
<context>
    <name>KeyItemBase</name>
    <message>
        <source>Settings</source>
        <translation>Pengaturan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>Tampilan bebas</translation>
    </message>
</context>
<context>
    <name>KeyItemScriptTap</name>
    <message>
        <source>Script</source>
        <extracomment>Kind of key in the editor&apos;s key list: runs a small script.</extracomment>
        <translation>Skrip</translation>
    </message>
</context>
<context>
    <name>KeyItemSmartTap</name>
    <message>
        <source>SmartTap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one of several places, chosen by what the screen shows.</extracomment>
        <translation>Ketuk pintar</translation>
    </message>
</context>
<context>
    <name>KeyItemTap</name>
    <message>
        <source>Tap</source>
        <extracomment>Kind of key in the editor&apos;s key list: touches one place of the screen.</extracomment>
        <translation>Ketuk</translation>
    </message>
</context>
<context>
    <name>KeyMapperManagerWindow</name>
    <message>
        <source>The game on the phone is not known yet, please try again in a moment</source>
        <translation>Game di ponsel belum diketahui, coba lagi sebentar lagi</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nama</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>Adegan bawaan</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>Roda mouse untuk usap</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>Tampilkan titik bidik merah</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Posisi %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>Pengaturan tombol</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>Tutorial sidik adegan</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>Tambah skrip</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[Lanjutan]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>Kosong sama sekali</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>Sesuaikan sendiri sesuai kebutuhan</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[Templat]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>Ketuk &amp; lepas mouse</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>Saat tombol ditekan, mengetuk satu posisi lalu melepas kursor mouse</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>Ketuk &amp; lepas mouse (tahan)</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>Sama seperti di atas, tetapi saat tombol dilepas, mengetuk posisi yang sama lagi dan masuk mode tembak</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>Lepas kursor mouse sementara</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>Keluar dari mode tembak saat tombol ditekan dan masuk lagi saat tombol dilepas</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>Tekan [ %1 ] untuk nyala/mati</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>Tombol ini sudah dipakai.</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>Gagal menyimpan</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>Berhasil disimpan</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>Pulihkan konfigurasi bawaan</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>Gagal memulihkan</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>Hapus semua tombol dari [ %1 ]?</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>Yakin ingin menghapus konfigurasi cloud?</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>Yakin ingin menghapus konfigurasi kustom?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Buka file</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>Gambar (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Lokasi</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>Kamu belum memilih file apa pun.</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>Ada konfigurasi tombol baru untuk aplikasi ini, muat sekarang?</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>Game ini belum punya konfigurasi tombol, ikuti panduan untuk mengaturnya dengan cepat</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>Timpa konfigurasi saat ini?</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[Sedang diedit]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>Adegan_baru</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>Adegan bawaan tidak bisa dihapus.</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>Hapus [ %1 ]</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>Nama adegan hanya boleh berisi karakter a-z &amp; 0-9.</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ] sudah ada</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>Tangkapan layar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Hapus semua</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>Bawaan</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>Panduan</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Adegan</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>Pengaturan umum</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>Sidik adegan</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>Pintasan adegan</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Ubah tombol</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>Koordinat</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>D-pad</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>Tombol</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Pengaturan</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>Jangkauan</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>Mode tembak</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>Nyala/Mati</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>Batas</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>Tampilan bebas</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>Tambah tombol tampilan bebas</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>Tambah tombol tampilan bebas</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>Tombol lainnya</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>Klik tangkapan layar untuk menambah tombol ketuk</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>Tambah tombol skrip</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>Tambah tombol pintar</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>File</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>Adegan</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>Perangkat</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>Buka folder konfigurasi</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>Hapus konfigurasi kustom</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>Hapus file konfigurasi kustom jika ada</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>Hapus konfigurasi cloud yang diunduh</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>Hapus file konfigurasi cloud yang diunduh</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>Tambah adegan baru</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>Impor file tangkapan layar</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>Tangkapan layar dari perangkat</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>Tampilkan penunjuk</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>Sembunyikan penunjuk</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>Unduh konfigurasi</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>Unggah konfigurasi</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>Baru</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Buka file</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Simpan file</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Simpan sebagai</translation>
    </message>
    <message>
        <source>Show touch</source>
        <translation>Tampilkan sentuhan</translation>
    </message>
    <message>
        <source>Hide touch</source>
        <translation>Sembunyikan sentuhan</translation>
    </message>
    <message>
        <source>The phone is disconnected. Your changes are kept, and Save still stores them.</source>
        <translation>Ponsel terputus. Perubahanmu tetap ada, dan &quot;Simpan&quot; tetap menyimpannya.</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>Ponsel terputus</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>Ponsel terhubung kembali.</translation>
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
        <translation>Pengaturan tombol</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Posisi %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Jenis</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>Tahan &amp; lepas</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>Ketuk saja</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] hanya bisa diketuk: pilih &quot;Ketuk saja&quot; atau tombol lain.</translation>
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
        <translation>FAQ &amp; Hubungi kami</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>Pengelola koneksi</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Pengaturan umum</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>Tidak ada perangkat Android yang ditemukan.</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>Connect...</source>
        <translation>Menghubungkan...</translation>
    </message>
    <message>
        <source>Connect %1</source>
        <translation>Menghubungkan %1</translation>
    </message>
    <message>
        <source>Please update your graphics driver.</source>
        <translation>Perbarui driver kartu grafis.</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>Versi OpenGL minimum: %1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>Versi OpenGL saat ini: %1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>Perlu memulai ulang agar pengaturan berlaku</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>Ponsel %1 terputus.</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>Pengaturan tombol tampilan bebas</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Posisi tengah %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Batas</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Radius batas %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Jeda kembali ke tengah (ms)</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>Jeda aktif (ms)</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>Jeda nonaktif (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Lepas otomatis</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Jeda lepas otomatis (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>Sensitivitas (0.1 ~ 10.0)</translation>
    </message>
</context>
<context>
    <name>PanelForm</name>
    <message>
        <source>Back</source>
        <extracomment>Button: closes the panel.</extracomment>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Simpan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>Tombol</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Ubah tombol</translation>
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
        <translation>Batal</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ya</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Tidak</translation>
    </message>
</context>
<context>
    <name>QUIBToolBar</name>
    <message>
        <source>Connection manager</source>
        <translation>Pengelola koneksi</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Pengaturan umum</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>FAQ &amp; Hubungi kami</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>Tampilkan kotak alat</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>Perlu memulai ulang agar pengaturan berlaku</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>Pengaturan tombol</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>Tampilkan/sembunyikan kursor mouse</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>Nyalakan/matikan pengiriman suara</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>Nyalakan/matikan layar ponsel</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>Layar penuh [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>Tampilkan posisi tombol [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Volume naik</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Volume turun</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>Bilah notifikasi</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>Tombol daya</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>Alat lebih banyak/sedikit</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>Sembunyikan kotak alat</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Tugas</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Beranda</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Kembali</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>Sakelar pemetaan tombol</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>Pilih warna</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Properti</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Nilai</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>Red</source>
        <translation>Merah</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Hijau</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Biru</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Alfa</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Ya</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Tidak</translation>
    </message>
</context>
<context>
    <name>QwertyDialog</name>
    <message>
        <source>Forward (FMB)</source>
        <translation>Maju (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>Mundur (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>Pilih tombol pemetaan</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>Tombol [ %1 ] sudah dipakai.</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Kamu bisa memakai &lt;span style=&quot; color:#0cc6e9;&quot;&gt;pintasan keyboard&lt;/span&gt; untuk mengganti adegan pemetaan tombol, atau klik &lt;span style=&quot; color:#0cc6e9;&quot;&gt;tombol di kotak alat&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Pintasan &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>Penampil QUIB+</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>Pengaturan tombol skrip</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>Saat ditekan</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>Saat dilepas</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>Tulis aksi saat tombol ditekan.</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>Tulis aksi saat tombol dilepas.</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### Perintah</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>Ketuk layar satu kali</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>Tunda aksi berikutnya (n) md</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>Masuk mode tembak</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>Keluar dari mode tembak</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>Aktifkan adegan yang kamu tentukan.</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>Kode bisa dipilih.</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>Tutorial &amp; contoh</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>Baris berikut tidak dipahami dan tidak disimpan:</translation>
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
        <translation>Pembaruan yang terputus telah diselesaikan; QUIB+ menjalankan versi baru.</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>Pembaruan terputus, jadi QUIB+ masih memakai versi %1.</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>Versi baru tidak dapat dimulai, jadi QUIB+ kembali ke versi %1.</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>Pembaruan tidak dapat dipasang, jadi QUIB+ masih memakai versi %1.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Pengaturan</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Umum</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versi</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Cek pembaruan</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>Tombol bos</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation>Orientasi layar</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Alami</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>Jendela selalu di atas</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Layar tetap menyala</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>Posisi tombol</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>Penghitung FPS</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>Transparansi tombol</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>Sensitivitas mouse global</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Performa</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Bit rate</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolusi</translation>
    </message>
    <message>
        <source>Max FPS</source>
        <translation>FPS maks</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Maks</translation>
    </message>
    <message>
        <source>Display cursor on your phone</source>
        <translation>Tampilkan kursor di ponselmu</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Coba mode ponsel, tanpa lag&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>Aktifkan mode ekstrem</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>(Aktifkan jika latensi tinggi)</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>Aktifkan akselerasi ponsel</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>Menaikkan nilai performa bisa menyebabkan lag</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>Bit rate tinggi bisa membuat koneksi sebagian ponsel terputus</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>Resolusi tinggi bisa membuat koneksi sebagian ponsel terputus</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>Kamu bisa melihat layar ponsel dan bermain tanpa lag</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>Mode ponsel, tanpa lag</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>Klik tombol pengaturan untuk mengatur</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Pengaturan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Hapus</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>Pengaturan tombol pintar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Deskripsi</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Posisi</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Tambah posisi baru</translation>
    </message>
    <message>
        <source>Position: (%1%, %2%)</source>
        <translation>Posisi: (%1%, %2%)</translation>
    </message>
</context>
<context>
    <name>UpdateProcessDialog</name>
    <message>
        <source>upgrading</source>
        <translation>memperbarui</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Keluar</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Langkah berikutnya</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>Layanan pembaruan</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>belum dimulai.</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>memproses.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>unduhan gagal.</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>Pemeriksaan file pembaruan gagal. Coba lagi</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>Unduhan selesai, lanjutkan ke langkah berikutnya</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>Pembaruan tidak bisa dimulai. Coba lagi nanti.</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>QUIB+ ini berjalan dari folder build-nya dan tidak memperbarui dirinya sendiri. Pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>Pengguna lain dapat mengubah folder %1, jadi QUIB+ tidak memperbarui dirinya sendiri di sana. Simpan QUIB+ di folder yang hanya dapat Anda ubah, misalnya %2, atau pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>%1 bukan milik QUIB+, jadi QUIB+ tidak bisa memperbarui dirinya sendiri selama itu masih ada. Hapus itu, atau pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>%1 milik pengguna %2, bukan milik QUIB+, jadi QUIB+ tidak bisa memperbarui dirinya sendiri selama itu masih ada. Hapus atau pindahkan itu ke tempat lain, atau pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>%1 milik pengguna %2, bukan milik QUIB+, jadi QUIB+ tidak bisa memperbarui dirinya sendiri selama itu masih ada, dan hanya %2 atau administrator yang dapat menghapusnya. Simpan QUIB+ di folder yang hanya dapat Anda ubah, misalnya %3, atau pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>QUIB+ terpasang di folder sistem %1 dan tidak memperbarui dirinya sendiri di sana. Pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>Folder QUIB+ juga berisi %1, yang bukan bagian dari QUIB+. Pembaruan mengganti seluruh folder, jadi QUIB+ tidak memperbarui dirinya sendiri di sana. Simpan QUIB+ di folder tersendiri, misalnya %2, atau pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>Folder QUIB+ %1 milik pengguna %2, jadi QUIB+ tidak menggantinya. Simpan QUIB+ di folder milik Anda sendiri, misalnya %3, atau pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>QUIB+ tidak bisa memperbarui dirinya sendiri di %1: pembaruan menaruh versi baru di samping folder itu, di %2, dan Anda tidak bisa menulis ke %2. Pindahkan QUIB+ ke folder tersendiri di dalam folder yang bisa Anda tulisi, misalnya %3, atau pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>Anda tidak bisa menulis ke folder QUIB+ %1, jadi QUIB+ tidak bisa memperbarui dirinya sendiri di sana. Pindahkan QUIB+ ke folder tersendiri di dalam folder yang bisa Anda tulisi, misalnya %2, atau pasang versi baru dari halaman unduhan.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>QUIB+ tidak bisa memperbarui dirinya sendiri: %1, yang menjalankan pembaruan, tidak ada atau tidak bisa dijalankan. Pasang versi baru dari halaman unduhan.</translation>
    </message>
</context>
<context>
    <name>UpgradeTipsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Langkah berikutnya</translation>
    </message>
    <message>
        <source>New version found</source>
        <translation>Versi baru ditemukan</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Nanti saja</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Perbarui</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>Versi baru:</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>keluar dari layar penuh</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>Adegan</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>Tekan [ %1 ] untuk nyala/mati mode tembak</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>Konfigurasi cepat pemetaan tombol</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>Halaman pemetaan tombol tidak bisa dimuat</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>Pastikan komputer ini terhubung ke internet, lalu coba lagi.</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>Coba lagi</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>Layanan pemetaan tombol tidak menjawab. Coba lagi sebentar lagi.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>Tutup</translation>
    </message>
</context>
</TS>
