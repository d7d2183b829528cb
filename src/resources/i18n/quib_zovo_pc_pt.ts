<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AdbHints</name>
    <message>
        <source>QUIB+ connects by itself as soon as it can.</source>
        <translation>O QUIB+ se conecta sozinho assim que puder.</translation>
    </message>
    <message>
        <source>adb is not installed</source>
        <translation>O adb não está instalado</translation>
    </message>
    <message>
        <source>QUIB+ reaches the phone through adb, which was not found. Install Debian&apos;s adb package (sudo apt install adb).</source>
        <extracomment>&quot;adb&quot; and the command stay as they are.</extracomment>
        <translation>O QUIB+ acessa o celular pelo adb, que não foi encontrado. Instale o pacote adb do Debian (sudo apt install adb).</translation>
    </message>
    <message>
        <source>Allow USB debugging on the phone</source>
        <translation>Permita a depuração USB no celular</translation>
    </message>
    <message>
        <source>The phone %1 waits for your permission: unlock it and tap &quot;Allow&quot; on its &quot;Allow USB debugging?&quot; prompt.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). &quot;Allow&quot; and &quot;Allow USB debugging?&quot; quote the phone&apos;s own prompt: use the words Android shows in your language.</extracomment>
        <translation>O celular %1 está aguardando sua permissão: desbloqueie-o e toque em &quot;Permitir&quot; no aviso &quot;Permitir a depuração USB?&quot;.</translation>
    </message>
    <message>
        <source>The phone is offline</source>
        <translation>O celular está offline</translation>
    </message>
    <message>
        <source>adb sees the phone %1 but cannot reach it. Unplug it and plug it in again, or turn USB debugging off and on.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas).</extracomment>
        <translation>O adb vê o celular %1, mas não consegue se comunicar com ele. Desconecte e conecte o cabo de novo, ou desative e ative a depuração USB.</translation>
    </message>
    <message>
        <source>The phone cannot be opened</source>
        <translation>Não é possível acessar o celular</translation>
    </message>
    <message>
        <source>This computer does not let you use the phone %1. Install Debian&apos;s android-sdk-platform-tools-common package and plug the phone in again.</source>
        <extracomment>%1: the phone&apos;s serial number (several are separated by commas). The package&apos;s name stays as it is.</extracomment>
        <translation>Este computador não permite que você use o celular %1. Instale o pacote android-sdk-platform-tools-common do Debian e conecte o celular de novo.</translation>
    </message>
    <message>
        <source>adb cannot reach its server</source>
        <translation>O adb não consegue chegar ao servidor dele</translation>
    </message>
    <message>
        <source>adb looks for its server at %1, and nothing answers there. Start it with &quot;adb start-server&quot;, or check ANDROID_ADB_SERVER_ADDRESS and ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot;, &quot;adb start-server&quot; and the two variable names stay as they are.</extracomment>
        <translation>O adb procura o servidor em %1, e nada responde lá. Inicie-o com &quot;adb start-server&quot; ou verifique ANDROID_ADB_SERVER_ADDRESS e ANDROID_ADB_SERVER_PORT.</translation>
    </message>
    <message>
        <source>adb&apos;s server does not answer as adb</source>
        <translation>O servidor do adb não responde como adb</translation>
    </message>
    <message>
        <source>Something answers at %1, where adb looks for its server, but it is not an adb server. Close the program that holds this port, or give adb another port with ANDROID_ADB_SERVER_PORT.</source>
        <extracomment>%1: where adb looks for its server, such as localhost:5037. &quot;adb&quot; and the variable name stay as they are.</extracomment>
        <translation>Algo responde em %1, onde o adb procura o servidor, mas não é um servidor adb. Feche o programa que ocupa essa porta ou dê ao adb outra porta com ANDROID_ADB_SERVER_PORT.</translation>
    </message>
</context>
<context>
    <name>AudioOutput</name>
    <message>
        <source>Failed to create sound transport service</source>
        <translation>Não foi possível criar o serviço de transmissão de som</translation>
    </message>
    <message>
        <source>The phone stopped sending sound</source>
        <translation>O celular parou de enviar som</translation>
    </message>
    <message>
        <source>The helper app on the phone does not send sound</source>
        <translation>O app auxiliar no celular não está enviando som</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Full supported</source>
        <extracomment>Headings of the built-in help page: games with full key maps, games in progress, games to come.</extracomment>
        <translation>Suporte completo</translation>
    </message>
    <message>
        <source>Supporting</source>
        <translation>Em desenvolvimento</translation>
    </message>
    <message>
        <source>We will support later</source>
        <translation>Em breve</translation>
    </message>
    <message>
        <source>Tutorial</source>
        <translation>Tutorial</translation>
    </message>
    <message>
        <source>How to connect your android phone to PC</source>
        <translation>Como conectar seu celular Android ao PC</translation>
    </message>
    <message>
        <source>Email：</source>
        <translation>E-mail: </translation>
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
        <translation>Gerenciador de conexões</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>Conectando a %1</translation>
    </message>
    <message>
        <source>Sending the phone server: %1 of %2 kB</source>
        <extracomment>The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.</extracomment>
        <translation>Enviando o servidor do celular: %1 de %2 kB</translation>
    </message>
    <message>
        <source>Sending the phone server...</source>
        <translation>Enviando o servidor do celular...</translation>
    </message>
    <message>
        <source>Starting the phone server...</source>
        <translation>Iniciando o servidor do celular...</translation>
    </message>
    <message>
        <source>Waiting for the picture...</source>
        <translation>Aguardando a imagem...</translation>
    </message>
    <message>
        <source>The phone server file is missing</source>
        <translation>O arquivo do servidor do celular está faltando</translation>
    </message>
    <message>
        <source>Sending to the phone stalled</source>
        <translation>O envio para o celular parou</translation>
    </message>
    <message>
        <source>Could not send the phone server</source>
        <translation>Não foi possível enviar o servidor do celular</translation>
    </message>
    <message>
        <source>adb does not answer</source>
        <extracomment>&quot;adb&quot; is the name of the program: keep it.</extracomment>
        <translation>O adb não responde</translation>
    </message>
    <message>
        <source>The phone refused the connection</source>
        <translation>O celular recusou a conexão</translation>
    </message>
    <message>
        <source>No free local port</source>
        <translation>Nenhuma porta local livre</translation>
    </message>
    <message>
        <source>Could not start the phone server</source>
        <translation>Não foi possível iniciar o servidor do celular</translation>
    </message>
    <message>
        <source>No picture came from the phone</source>
        <translation>Nenhuma imagem chegou do celular</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Não foi possível conectar</translation>
    </message>
    <message>
        <source>If that does not help, restart adb: close QUIB+ and run &quot;adb kill-server&quot; in a terminal.</source>
        <extracomment>Said after an adb failure. Keep &quot;adb&quot; and &quot;adb kill-server&quot; as they are.</extracomment>
        <translation>Se isso não resolver, reinicie o adb: feche o QUIB+ e execute &quot;adb kill-server&quot; em um terminal.</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, then connect again.</source>
        <translation>Desconecte o celular, conecte o cabo de novo e conecte outra vez.</translation>
    </message>
    <message>
        <source>adb moved nothing to %1 for %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>O adb não transferiu nada para %1 durante %2 segundos.</translation>
    </message>
    <message>
        <source>adb could not copy it to %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>O adb não conseguiu copiá-lo para %1. O adb disse: %2</translation>
    </message>
    <message>
        <source>Unlock the phone.</source>
        <translation>Desbloqueie o celular.</translation>
    </message>
    <message>
        <source>adb gave no answer for %2 seconds while connecting %1.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>O adb não respondeu por %2 segundos ao conectar %1.</translation>
    </message>
    <message>
        <source>%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>%1 recusou os dois tipos de túnel que o QUIB+ pediu ao adb. O adb disse: %2</translation>
    </message>
    <message>
        <source>Unplug the phone and plug it in again, or turn USB debugging off and on.</source>
        <translation>Desconecte o celular e conecte de novo, ou desative e ative a depuração USB.</translation>
    </message>
    <message>
        <source>Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and connect again.</source>
        <translation>Outros programas ocupam as portas locais que o QUIB+ oferece ao celular. Feche os programas que espelham celulares e conecte outra vez.</translation>
    </message>
    <message>
        <source>adb could not run it on %1. adb said: %2</source>
        <extracomment>%1: the phone&apos;s name; %2: what adb said, in English.</extracomment>
        <translation>O adb não conseguiu executá-lo em %1. O adb disse: %2</translation>
    </message>
    <message>
        <source>Unlock the phone and connect again; if it still fails, restart the phone.</source>
        <translation>Desbloqueie o celular e conecte outra vez; se continuar falhando, reinicie o celular.</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but no picture came within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>O servidor do celular está rodando em %1, mas nenhuma imagem chegou em %2 segundos.</translation>
    </message>
    <message>
        <source>Could not connect to the phone %1.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>Não foi possível conectar ao celular %1.</translation>
    </message>
    <message>
        <source>The phone server stopped</source>
        <translation>O servidor do celular parou</translation>
    </message>
    <message>
        <source>Check that the server file is version %1, the one QUIB+ expects: %2 says how.</source>
        <extracomment>%1: the server version the program expects; %2: the path of a file that says how to get it.</extracomment>
        <translation>Verifique se o arquivo do servidor é a versão %1, a que o QUIB+ espera: %2 explica como.</translation>
    </message>
    <message>
        <source>QUIB+ sends this file to the phone to show its screen, and looked for it here:
%1

What the file is, where to get it and how to check it: %2</source>
        <extracomment>%1: the places it was looked for, one per line; %2: the path of a file that says more.</extracomment>
        <translation>O QUIB+ envia este arquivo ao celular para mostrar a tela dele e o procurou aqui:
%1

O que é o arquivo, onde obtê-lo e como verificá-lo: %2</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started, without a word.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>Ele terminou em %1 %2 segundos depois de iniciar, sem dizer nada.</translation>
    </message>
    <message>
        <source>It ended on %1 %2 seconds after it started. Its last words: %3</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds; %3: the last line the server printed, in English.</extracomment>
        <translation>Ele terminou em %1 %2 segundos depois de iniciar. Suas últimas palavras: %3</translation>
    </message>
    <message>
        <source>The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>O servidor do celular está rodando em %1, mas não se conectou ao QUIB+ em %2 segundos.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but did not tell its screen size within %2 seconds.</source>
        <extracomment>%1: the phone&apos;s name; %2: a number of seconds.</extracomment>
        <translation>O servidor do celular em %1 se conectou, mas não informou o tamanho da tela em %2 segundos.</translation>
    </message>
    <message>
        <source>The phone server on %1 connected, but broke off before it told a screen size that can be shown.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>O servidor do celular em %1 se conectou, mas parou antes de informar um tamanho de tela que possa ser exibido.</translation>
    </message>
    <message>
        <source>The phone server on %1 ended the picture&apos;s stream before its first picture.</source>
        <extracomment>%1: the phone&apos;s name.</extracomment>
        <translation>O servidor do celular em %1 encerrou a transmissão da imagem antes da primeira imagem.</translation>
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
        <translation>Ativar conexão Wi-Fi</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Refresh Device</source>
        <translation>Atualizar dispositivos</translation>
    </message>
    <message>
        <source>Still not working? Click to Diagnostics</source>
        <translation>Ainda não funciona? Clique para diagnosticar</translation>
    </message>
    <message>
        <source>[Offline]</source>
        <translation>[Offline]</translation>
    </message>
    <message>
        <source>[Connected]</source>
        <translation>[Conectado]</translation>
    </message>
    <message>
        <source>Wifi connection handshake failed</source>
        <translation>Falha no handshake da conexão Wi-Fi</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Wifi connection may have more lag</source>
        <translation>A conexão Wi-Fi pode ter mais atraso</translation>
    </message>
    <message>
        <source>When using Wifi, it is recommended to turn on [show mouse cursor] on the phone</source>
        <translation>Ao usar Wi-Fi, recomendamos ativar [mostrar cursor do mouse] no celular</translation>
    </message>
    <message>
        <source>://assets/images/mouse-cursor.gif</source>
        <extracomment>Animated picture. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/mouse-cursor.gif</translation>
    </message>
    <message>
        <source>Wifi is less stable than USB</source>
        <translation>O Wi-Fi é menos estável que o USB</translation>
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
        <translation>Depuração USB (configurações de segurança)</translation>
    </message>
    <message>
        <source>If not, Xiaomi devices cannot simulate key clicks</source>
        <translation>Sem isso, os aparelhos Xiaomi não conseguem simular toques de teclas</translation>
    </message>
    <message>
        <source>://assets/images/miui-guide-en.png</source>
        <extracomment>Picture of the phone&apos;s settings page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>://assets/images/miui-guide-en.png</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Conceda a permissão</translation>
    </message>
    <message>
        <source>Install Apk to your phone?</source>
        <translation>Instalar o APK no seu celular?</translation>
    </message>
    <message>
        <source>Disabling audio</source>
        <translation>Desativando o som</translation>
    </message>
    <message>
        <source>Install App to transmit sound?</source>
        <translation>Instalar o app para transmitir o som?</translation>
    </message>
    <message>
        <source>This app is used to transmit sound. If canceled, sound will not be transmitted. Some app will no sound because of it limitations.</source>
        <translation>Este app é usado para transmitir o som. Se cancelar, o som não será transmitido. Alguns apps ficam sem som por limitações próprias.</translation>
    </message>
    <message>
        <source>Enabling audio</source>
        <translation>Ativando o som</translation>
    </message>
    <message>
        <source>Disable mouse cursor</source>
        <translation>Desativar cursor do mouse</translation>
    </message>
    <message>
        <source>Install App to display cursor?</source>
        <translation>Instalar o app para mostrar o cursor?</translation>
    </message>
    <message>
        <source>This app is used to display the cursor on your phone. If canceled, the mouse cursor will not be displayed in the phone</source>
        <translation>Este app é usado para mostrar o cursor no seu celular. Se cancelar, o cursor do mouse não aparecerá no celular</translation>
    </message>
    <message>
        <source>Enable mouse cursor</source>
        <translation>Ativar cursor do mouse</translation>
    </message>
    <message>
        <source>The helper app is being installed, please wait</source>
        <translation>Instalando o app auxiliar, aguarde</translation>
    </message>
    <message>
        <source>Apk installing</source>
        <translation>Instalando APK</translation>
    </message>
    <message>
        <source>If no sound, restart again</source>
        <translation>Se não houver som, ative novamente</translation>
    </message>
    <message>
        <source>Still no sound? possibly due to some app limitations</source>
        <translation>Ainda sem som? Pode ser uma limitação do app</translation>
    </message>
    <message>
        <source>If no mouse cursor, start QUIB+ app and grant permission</source>
        <translation>Se o cursor não aparecer, abra o app QUIB+ no celular e conceda a permissão</translation>
    </message>
</context>
<context>
    <name>DeviceOpeners</name>
    <message>
        <source>The settings are not available in this build</source>
        <translation>As configurações não estão disponíveis nesta versão</translation>
    </message>
    <message>
        <source>The help is not available in this build</source>
        <translation>A ajuda não está disponível nesta versão</translation>
    </message>
    <message>
        <source>The key-mapping editor is not available in this build</source>
        <translation>O editor de teclas não está disponível nesta versão</translation>
    </message>
</context>
<context>
    <name>DpadPropertySetting</name>
    <message>
        <source>Dpad setting</source>
        <translation>Configurações do direcional</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Posição %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Range %</source>
        <translation>Alcance %</translation>
    </message>
    <message>
        <source>Up offset % (0.0 ~ 50.0)</source>
        <translation>Deslocamento para cima % (0.0 ~ 50.0)</translation>
    </message>
    <message>
        <source>Release delay (0 ~ 200ms)</source>
        <translation>Atraso ao soltar (0 ~ 200 ms)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Outro</translation>
    </message>
</context>
<context>
    <name>ExtremeVideoScreen</name>
    <message>
        <source>The external viewer at %1 could not be started (%2).</source>
        <extracomment>%1: the viewer program&apos;s path; %2: the system&apos;s reason, in its own words.</extracomment>
        <translation>Não foi possível iniciar o visualizador externo em %1 (%2).</translation>
    </message>
    <message>
        <source>The external viewer was not found.</source>
        <translation>O visualizador externo não foi encontrado.</translation>
    </message>
    <message>
        <source>Extreme mode looks for it at:
%1</source>
        <extracomment>%1: the path where the viewer program was looked for.</extracomment>
        <translation>O modo extremo procura por ele em:
%1</translation>
    </message>
    <message>
        <source>Put the viewer there, or turn Extreme mode off in the settings to see the picture without it.</source>
        <translation>Coloque o visualizador nesse local ou desative o modo extremo nas configurações para ver a imagem sem ele.</translation>
    </message>
</context>
<context>
    <name>FileOpUtils</name>
    <message>
        <source>If fails, please copy the link to the browser</source>
        <translation>Se não abrir, copie o link para o navegador</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>copy to clipboard</source>
        <translation>Copiado para a área de transferência</translation>
    </message>
</context>
<context>
    <name>FingerPrintPropertySetting</name>
    <message>
        <source>Finger print</source>
        <translation>Impressão da cena</translation>
    </message>
    <message>
        <source>Delete the selected position</source>
        <translation>Excluir a posição selecionada</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Adicionar posição</translation>
    </message>
    <message>
        <source>Tap position % (Ctrl + P)</source>
        <translation>Posição do toque % (Ctrl + P)</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)</source>
        <translation>Ponto de amostra %1 (Ctrl + Alt + %1 ou Ctrl + %1)</translation>
    </message>
    <message>
        <source>Point %</source>
        <translation>Ponto %</translation>
    </message>
    <message>
        <source>Color 1</source>
        <translation>Cor 1</translation>
    </message>
    <message>
        <source>Offset 1</source>
        <translation>Tolerância 1</translation>
    </message>
    <message>
        <source>Color 2</source>
        <translation>Cor 2</translation>
    </message>
    <message>
        <source>Offset 2</source>
        <translation>Tolerância 2</translation>
    </message>
    <message>
        <source>Positions is full.</source>
        <translation>Não cabem mais posições.</translation>
    </message>
</context>
<context>
    <name>GlobalPropertySetting</name>
    <message>
        <source>Global setting</source>
        <translation>Configurações gerais</translation>
    </message>
    <message>
        <source>Enable/Disable Mapping</source>
        <translation>Ativar/desativar mapeamento</translation>
    </message>
    <message>
        <source>Force scene switch</source>
        <translation>Forçar troca de cena</translation>
    </message>
    <message>
        <source>Enable/Disable Shooting</source>
        <translation>Ativar/desativar modo de tiro</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Mudar tecla</translation>
    </message>
    <message>
        <source>D</source>
        <extracomment>One-letter button that opens the key-map folder in the file browser; it is 24 x 24 pixels, so keep it to one letter or sign (D for directory).</extracomment>
        <translation>P</translation>
    </message>
</context>
<context>
    <name>GunSightPropertySetting</name>
    <message>
        <source>Shooting mode setting (Gun sight)</source>
        <translation>Configurações do modo de tiro (mira)</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Posição do centro %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Limite</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Raio do limite %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Atraso para recentralizar (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Soltar automaticamente</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Atraso para soltar (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 2.0)</source>
        <translation>Sensibilidade (0.1 ~ 2.0)</translation>
    </message>
    <message>
        <source>Recenter type</source>
        <translation>Tipo de recentralização</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Pubg Mobile</source>
        <translation>PUBG Mobile</translation>
    </message>
    <message>
        <source>Please go to [%1] to edit</source>
        <translation>Vá em [%1] para editar</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <translation>Configurações gerais</translation>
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
        <translation>Selecionar tudo</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Perguntas frequentes e contato</translation>
    </message>
    <message>
        <source>Email:</source>
        <extracomment>Before the support&apos;s e-mail address, on the help page shown until the real one is loaded.</extracomment>
        <translation>E-mail:</translation>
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
        <translation>Conceda a permissão ao terminar</translation>
    </message>
    <message>
        <source>Scan QrCode in your phone, then install it.</source>
        <translation>Escaneie o QR code com o celular e depois instale.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Download&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#AAAAAA; text-decoration:underline;&quot;&gt;Baixar&lt;/a&gt;</translation>
    </message>
    <message>
        <source>QUIB+ Helper</source>
        <translation>Assistente do QUIB+</translation>
    </message>
    <message>
        <source>:/assets/images/alert_window_en.jpg</source>
        <extracomment>Picture of the phone&apos;s permission page. Keep the path unless the program has a picture of its own for this language.</extracomment>
        <translation>:/assets/images/alert_window_en.jpg</translation>
    </message>
    <message>
        <source>Installation finish</source>
        <translation>Instalação concluída</translation>
    </message>
    <message>
        <source>Please grant permission</source>
        <translation>Conceda a permissão</translation>
    </message>
    <message>
        <source>Installation failed</source>
        <translation>Falha na instalação</translation>
    </message>
    <message>
        <source>Failed, please install manually</source>
        <translation>Falhou, instale manualmente</translation>
    </message>
    <message>
        <source>Automatic installation failed</source>
        <translation>Falha na instalação automática</translation>
    </message>
</context>
<context>
    <name>KeyItemBase</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
</context>
<context>
    <name>KeyItemFreeLook</name>
    <message>
        <source>FreeLook</source>
        <extracomment>Kind of key in the editor&apos;s key list: turns the view with the mouse.</extracomment>
        <translation>Visão livre</translation>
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
        <translation>Ainda não sabemos qual jogo está no celular, tente de novo daqui a pouco</translation>
    </message>
    <message>
        <source>name</source>
        <translation>nome</translation>
    </message>
    <message>
        <source>Default scene</source>
        <translation>Cena padrão</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Mouse wheel for swiping</source>
        <translation>Roda do mouse para deslizar</translation>
    </message>
    <message>
        <source>Show red dot aiming</source>
        <translation>Mostrar mira de ponto vermelho</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Posição %</translation>
    </message>
    <message>
        <source>Keyboard setting</source>
        <translation>Configuração de teclas</translation>
    </message>
    <message>
        <source>Finger print toturial</source>
        <translation>Tutorial de impressão da cena</translation>
    </message>
    <message>
        <source>Add script</source>
        <translation>Adicionar script</translation>
    </message>
    <message>
        <source>[Advanced]</source>
        <translation>[Avançado]</translation>
    </message>
    <message>
        <source>Completely blank</source>
        <translation>Totalmente em branco</translation>
    </message>
    <message>
        <source>Users customize according to their needs</source>
        <translation>Personalize como quiser</translation>
    </message>
    <message>
        <source>[Template]</source>
        <translation>[Modelo]</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse</source>
        <translation>Tocar e soltar o mouse</translation>
    </message>
    <message>
        <source>When the key is pressed, it clicks at a position, then release mouse cursor</source>
        <translation>Ao pressionar a tecla, toca em uma posição e depois solta o cursor do mouse</translation>
    </message>
    <message>
        <source>Tap &amp; Release mouse (Holding)</source>
        <translation>Tocar e soltar o mouse (segurando)</translation>
    </message>
    <message>
        <source>Same as above, but when the key is released, it clicks at the same position and goes into gunshot mode</source>
        <translation>Igual ao anterior, mas ao soltar a tecla toca de novo na mesma posição e entra no modo de tiro</translation>
    </message>
    <message>
        <source>Temporarily release mouse cursor</source>
        <translation>Soltar o cursor do mouse por um momento</translation>
    </message>
    <message>
        <source>Exit gunshot mode when the key is pressed and enter gunshot mode when the key is released</source>
        <translation>Sai do modo de tiro ao pressionar a tecla e volta ao modo de tiro ao soltá-la</translation>
    </message>
    <message>
        <source>Press [ %1 ] to On/Off</source>
        <translation>Pressione [ %1 ] para ativar/desativar</translation>
    </message>
    <message>
        <source>This key is occupied.</source>
        <translation>Esta tecla já está em uso.</translation>
    </message>
    <message>
        <source>Failed to save</source>
        <translation>Falha ao salvar</translation>
    </message>
    <message>
        <source>Successfully saved</source>
        <translation>Salvo com sucesso</translation>
    </message>
    <message>
        <source>Restore the default configuration</source>
        <translation>Restaurar a configuração padrão</translation>
    </message>
    <message>
        <source>Failed to restore</source>
        <translation>Falha ao restaurar</translation>
    </message>
    <message>
        <source>Do you want to Clear all keys of [ %1 ]</source>
        <translation>Deseja limpar todas as teclas de [ %1 ]?</translation>
    </message>
    <message>
        <source>Are you sure to delete the cloud config?</source>
        <translation>Tem certeza de que deseja excluir a configuração da nuvem?</translation>
    </message>
    <message>
        <source>Are you sure to delete the custom config?</source>
        <translation>Tem certeza de que deseja excluir a configuração personalizada?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir arquivo</translation>
    </message>
    <message>
        <source>Images (*.png *.jpeg *.jpg)</source>
        <translation>Imagens (*.png *.jpeg *.jpg)</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Caminho</translation>
    </message>
    <message>
        <source>You didn&apos;t select any files.</source>
        <translation>Você não selecionou nenhum arquivo.</translation>
    </message>
    <message>
        <source>A new keymap configuration has been detected for this app, do you want to load it?</source>
        <translation>Uma nova configuração de teclas foi encontrada para este app. Deseja carregá-la?</translation>
    </message>
    <message>
        <source>The game has no key mapping configs, follow the guide to quickly configure</source>
        <translation>Este jogo não tem configuração de teclas; siga o guia para configurar rapidamente</translation>
    </message>
    <message>
        <source>Overwrite current configuration?</source>
        <translation>Substituir a configuração atual?</translation>
    </message>
    <message>
        <source>[Editing]</source>
        <translation>[Editando]</translation>
    </message>
    <message>
        <source>New_scene</source>
        <extracomment>Base name of a new scene; the program adds _1, _2... Scripts call scenes by name, so use only the letters A-Z and a-z, digits and &quot;_&quot;.</extracomment>
        <translation>Nova_cena</translation>
    </message>
    <message>
        <source>Default scene can not be removed.</source>
        <translation>A cena padrão não pode ser removida.</translation>
    </message>
    <message>
        <source>Delete [ %1 ]</source>
        <translation>Excluir [ %1 ]</translation>
    </message>
    <message>
        <source>Scene name only accept a-z &amp; 0-9 chars.</source>
        <translation>O nome da cena aceita apenas os caracteres a-z e 0-9.</translation>
    </message>
    <message>
        <source>[ %1 ] is already exists</source>
        <translation>[ %1 ] já existe</translation>
    </message>
    <message>
        <source>Screencap</source>
        <extracomment>Button: takes a new screenshot of the phone to place keys on.</extracomment>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Limpar tudo</translation>
    </message>
    <message>
        <source>Reset Def</source>
        <extracomment>Button: puts the default key map back.</extracomment>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Guide</source>
        <extracomment>Button: opens the guided quick set-up of a key map.</extracomment>
        <translation>Guia</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Cenas</translation>
    </message>
    <message>
        <source>Global Configs</source>
        <extracomment>Button: settings that hold for the whole key map.</extracomment>
        <translation>Configurações gerais</translation>
    </message>
    <message>
        <source>Scene finger print</source>
        <translation>Impressão da cena</translation>
    </message>
    <message>
        <source>Scene shortcut</source>
        <translation>Atalho da cena</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Mudar tecla</translation>
    </message>
    <message>
        <source>Coord</source>
        <extracomment>Label in front of the coordinates of the point under the mouse.</extracomment>
        <translation>Coord.</translation>
    </message>
    <message>
        <source>D-Pad</source>
        <translation>Direcional</translation>
    </message>
    <message>
        <source>Keys</source>
        <extracomment>Label: which keys move the direction pad.</extracomment>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Range</source>
        <extracomment>Slider label: how far the finger may move.</extracomment>
        <translation>Alcance</translation>
    </message>
    <message>
        <source>Shooting Mode</source>
        <translation>Modo de tiro</translation>
    </message>
    <message>
        <source>On/Off</source>
        <extracomment>Label: the key that turns shooting mode on and off.</extracomment>
        <translation>Lig./Desl.</translation>
    </message>
    <message>
        <source>Boundary</source>
        <extracomment>Check box label: keep the aiming finger inside an area of the screen.</extracomment>
        <translation>Limite</translation>
    </message>
    <message>
        <source>Free Look</source>
        <translation>Visão livre</translation>
    </message>
    <message>
        <source>Add FreeLook Key</source>
        <translation>Adicionar tecla de visão livre</translation>
    </message>
    <message>
        <source>Add free look key</source>
        <translation>Adicionar tecla de visão livre</translation>
    </message>
    <message>
        <source>Other Keys</source>
        <translation>Outras teclas</translation>
    </message>
    <message>
        <source>Click on screencap to add Tap Key</source>
        <translation>Clique na captura para adicionar uma tecla de toque</translation>
    </message>
    <message>
        <source>Add Script Key</source>
        <translation>Adicionar tecla de script</translation>
    </message>
    <message>
        <source>Add Smart Key</source>
        <translation>Adicionar tecla inteligente</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>Menu title.</extracomment>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Scene</source>
        <extracomment>Menu title: key-map scenes (sets of keys for one game screen).</extracomment>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Device</source>
        <extracomment>Menu title: the phone.</extracomment>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Cloud</source>
        <extracomment>Menu title: key maps shared online.</extracomment>
        <translation>Nuvem</translation>
    </message>
    <message>
        <source>Open config folder</source>
        <translation>Abrir pasta de configurações</translation>
    </message>
    <message>
        <source>Delete custom config</source>
        <translation>Excluir configuração personalizada</translation>
    </message>
    <message>
        <source>Delete custom config file if exist</source>
        <translation>Excluir o arquivo de configuração personalizada, se existir</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config</source>
        <translation>Excluir configuração da nuvem baixada</translation>
    </message>
    <message>
        <source>Delete downloaded cloud config file</source>
        <translation>Excluir o arquivo de configuração da nuvem baixado</translation>
    </message>
    <message>
        <source>Add new scene</source>
        <translation>Adicionar nova cena</translation>
    </message>
    <message>
        <source>Import screencap file</source>
        <translation>Importar arquivo de captura</translation>
    </message>
    <message>
        <source>Screencap from devices</source>
        <translation>Captura do dispositivo</translation>
    </message>
    <message>
        <source>Show pointer</source>
        <translation>Mostrar ponteiro</translation>
    </message>
    <message>
        <source>Hide pointer</source>
        <translation>Ocultar ponteiro</translation>
    </message>
    <message>
        <source>Download config</source>
        <translation>Baixar configuração</translation>
    </message>
    <message>
        <source>Upload config</source>
        <translation>Enviar configuração</translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Menu item: a new key map.</extracomment>
        <translation>Nova</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Abrir arquivo</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Salvar arquivo</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Salvar como</translation>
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
        <translation>O celular está desconectado. Suas alterações foram mantidas e &quot;Salvar&quot; continua gravando-as.</translation>
    </message>
    <message>
        <source>The phone is disconnected</source>
        <extracomment>Tool tip of the editor&apos;s buttons that need the phone, once it has gone.</extracomment>
        <translation>O celular está desconectado</translation>
    </message>
    <message>
        <source>The phone is connected again.</source>
        <translation>O celular está conectado novamente.</translation>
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
        <translation>Configurações da tecla</translation>
    </message>
    <message>
        <source>Position %</source>
        <translation>Posição %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Hold Down &amp; Up</source>
        <translation>Segurar e soltar</translation>
    </message>
    <message>
        <source>Just Tap</source>
        <translation>Só tocar</translation>
    </message>
    <message>
        <source>[ %1 ] can only be tapped: choose &quot;Just Tap&quot; or another key.</source>
        <translation>[ %1 ] só pode ser tocada: escolha &quot;Só tocar&quot; ou outra tecla.</translation>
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
        <translation>Perguntas frequentes e contato</translation>
    </message>
    <message>
        <source>Connection manager</source>
        <translation>Gerenciador de conexões</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Configurações gerais</translation>
    </message>
    <message>
        <source>No Android device have been found.</source>
        <translation>Nenhum dispositivo Android foi encontrado.</translation>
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
        <translation>Atualize o driver da placa de vídeo.</translation>
    </message>
    <message>
        <source>Minimum ver of OpenGL: %1</source>
        <translation>Versão mínima do OpenGL: %1</translation>
    </message>
    <message>
        <source>Current ver of OpenGL: %1</source>
        <translation>Versão atual do OpenGL: %1</translation>
    </message>
    <message>
        <source>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</source>
        <extracomment>Address of the connection tutorial. Keep it unless the web site has a page in this language.</extracomment>
        <translation>https://quib.zovo.example/a/l/quib-connection-tutorial-en/</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>É preciso reiniciar para a configuração fazer efeito</translation>
    </message>
    <message>
        <source>The phone %1 was disconnected.</source>
        <extracomment>%1: the phone&apos;s model, or its serial number when the model is not known.</extracomment>
        <translation>O celular %1 foi desconectado.</translation>
    </message>
</context>
<context>
    <name>MouseNodePropertySetting</name>
    <message>
        <source>Free look key setting</source>
        <translation>Configurações da tecla de visão livre</translation>
    </message>
    <message>
        <source>Center position %</source>
        <translation>Posição do centro %</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Boundary</source>
        <translation>Limite</translation>
    </message>
    <message>
        <source>Boundary radius %</source>
        <translation>Raio do limite %</translation>
    </message>
    <message>
        <source>Re-center delay (ms)</source>
        <translation>Atraso para recentralizar (ms)</translation>
    </message>
    <message>
        <source>Activate delay (ms)</source>
        <translation>Atraso para ativar (ms)</translation>
    </message>
    <message>
        <source>Deactivate delay (ms)</source>
        <translation>Atraso para desativar (ms)</translation>
    </message>
    <message>
        <source>Auto release</source>
        <translation>Soltar automaticamente</translation>
    </message>
    <message>
        <source>Auto release delay (ms)</source>
        <translation>Atraso para soltar (ms)</translation>
    </message>
    <message>
        <source>Sensitivity (0.1 ~ 10.0)</source>
        <translation>Sensibilidade (0.1 ~ 10.0)</translation>
    </message>
</context>
<context>
    <name>PanelForm</name>
    <message>
        <source>Back</source>
        <extracomment>Button: closes the panel.</extracomment>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Activate Key</source>
        <extracomment>Label: the keyboard or mouse key that works this on-screen key.</extracomment>
        <translation>Tecla</translation>
    </message>
    <message>
        <source>Edit Key</source>
        <translation>Mudar tecla</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sim</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Não</translation>
    </message>
</context>
<context>
    <name>QUIBToolBar</name>
    <message>
        <source>Connection manager</source>
        <translation>Gerenciador de conexões</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Configurações gerais</translation>
    </message>
    <message>
        <source>FAQ &amp; Contact us</source>
        <translation>Perguntas frequentes e contato</translation>
    </message>
    <message>
        <source>Show toolbox</source>
        <translation>Mostrar caixa de ferramentas</translation>
    </message>
    <message>
        <source>Need to restart for the setting to take effect</source>
        <translation>É preciso reiniciar para a configuração fazer efeito</translation>
    </message>
</context>
<context>
    <name>QUIBToolBox</name>
    <message>
        <source>Keys setting</source>
        <translation>Configuração de teclas</translation>
    </message>
    <message>
        <source>Show/Hide mouse cursor</source>
        <translation>Mostrar/ocultar cursor do mouse</translation>
    </message>
    <message>
        <source>On/Off sound transmission</source>
        <translation>Ativar/desativar transmissão de som</translation>
    </message>
    <message>
        <source>Turn on/off the phone screen</source>
        <translation>Ligar/desligar a tela do celular</translation>
    </message>
    <message>
        <source>Full screen [Alt + Enter]</source>
        <translation>Tela cheia [Alt + Enter]</translation>
    </message>
    <message>
        <source>Show keys position [Alt+H]</source>
        <translation>Mostrar posição das teclas [Alt+H]</translation>
    </message>
    <message>
        <source>Volume Up</source>
        <translation>Aumentar volume</translation>
    </message>
    <message>
        <source>Volume Down</source>
        <translation>Diminuir volume</translation>
    </message>
    <message>
        <source>Notification bar</source>
        <translation>Barra de notificações</translation>
    </message>
    <message>
        <source>Power button</source>
        <translation>Botão liga/desliga</translation>
    </message>
    <message>
        <source>More/Less tools</source>
        <translation>Mais/menos ferramentas</translation>
    </message>
    <message>
        <source>Hide toolbox</source>
        <translation>Ocultar caixa de ferramentas</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Recentes</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Início</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Key mapping toggle switch</source>
        <translation>Chave do mapeamento de teclas</translation>
    </message>
</context>
<context>
    <name>QtColorEditor</name>
    <message>
        <source>Select Color</source>
        <translation>Escolher cor</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Propriedade</translation>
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
        <translation>Vermelho</translation>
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
        <translation>Sim</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Não</translation>
    </message>
</context>
<context>
    <name>QwertyDialog</name>
    <message>
        <source>Forward (FMB)</source>
        <translation>Avançar (FMB)</translation>
    </message>
    <message>
        <source>Back (BMB)</source>
        <translation>Voltar (BMB)</translation>
    </message>
    <message>
        <source>Select the mapping key</source>
        <translation>Escolha a tecla a mapear</translation>
    </message>
    <message>
        <source>[ %1 ] key is occupied.</source>
        <translation>A tecla [ %1 ] já está em uso.</translation>
    </message>
</context>
<context>
    <name>ScenesGuideWidget</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your can use &lt;span style=&quot; color:#0cc6e9;&quot;&gt;keyboard shortcut&lt;/span&gt; to change the key mapping scenes, or click the &lt;span style=&quot; color:#0cc6e9;&quot;&gt;button at toolbox&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Você pode usar um &lt;span style=&quot; color:#0cc6e9;&quot;&gt;atalho de teclado&lt;/span&gt; para trocar a cena do mapeamento ou clicar no &lt;span style=&quot; color:#0cc6e9;&quot;&gt;botão da caixa de ferramentas&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Shortcut &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Atalho &lt;span style=&quot; color:#0cc6e9;&quot;&gt;[ %1 ]&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>ScrcpyWindow</name>
    <message>
        <source>QUIB+ viewer</source>
        <extracomment>Title of the window that holds the external viewer&apos;s picture in Extreme mode.</extracomment>
        <translation>Visualizador do QUIB+</translation>
    </message>
</context>
<context>
    <name>ScriptKeyPropertySetting</name>
    <message>
        <source>Script Key setting</source>
        <translation>Configurações da tecla de script</translation>
    </message>
    <message>
        <source>Key down</source>
        <translation>Ao pressionar</translation>
    </message>
    <message>
        <source>Key up</source>
        <translation>Ao soltar</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Write your actions while Key is down.</source>
        <translation>Escreva as ações enquanto a tecla estiver pressionada.</translation>
    </message>
    <message>
        <source>Write your actions while Key is up.</source>
        <translation>Escreva as ações ao soltar a tecla.</translation>
    </message>
    <message>
        <source>### Commends</source>
        <extracomment>Markdown heading over the list of script commands; keep the &quot;### &quot;.</extracomment>
        <translation>### Comandos</translation>
    </message>
    <message>
        <source>Tap on screen for one time</source>
        <translation>Toca na tela uma vez</translation>
    </message>
    <message>
        <source>Make next action late for (n)ms</source>
        <translation>Atrasa a próxima ação em (n) ms</translation>
    </message>
    <message>
        <source>Enter the shooting mode</source>
        <translation>Entra no modo de tiro</translation>
    </message>
    <message>
        <source>Exit the shooting mode</source>
        <translation>Sai do modo de tiro</translation>
    </message>
    <message>
        <source>Activate the scene you are set.</source>
        <translation>Ativa a cena que você indicar.</translation>
    </message>
    <message>
        <source>Code is selectable.</source>
        <translation>O código pode ser selecionado.</translation>
    </message>
    <message>
        <source>Toturial &amp; Examples</source>
        <translation>Tutorial e exemplos</translation>
    </message>
    <message>
        <source>These lines are not understood and are not saved:</source>
        <translation>Estas linhas não foram entendidas e não serão salvas:</translation>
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
        <translation>Uma atualização interrompida foi concluída; o QUIB+ executa a nova versão.</translation>
    </message>
    <message>
        <source>An update was interrupted, so QUIB+ still runs version %1.</source>
        <translation>Uma atualização foi interrompida, então o QUIB+ continua na versão %1.</translation>
    </message>
    <message>
        <source>The new version did not start, so QUIB+ went back to version %1.</source>
        <translation>A nova versão não iniciou, então o QUIB+ voltou à versão %1.</translation>
    </message>
    <message>
        <source>The update could not be installed, so QUIB+ still runs version %1.</source>
        <translation>Não foi possível instalar a atualização, então o QUIB+ continua na versão %1.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>Update check</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Boss key</source>
        <translation>Tecla do chefe</translation>
    </message>
    <message>
        <source>Screen orientation</source>
        <translation>Orientação da tela</translation>
    </message>
    <message>
        <source>Natural</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>Window on top</source>
        <translation>Janela sempre no topo</translation>
    </message>
    <message>
        <source>Keep screen on</source>
        <translation>Manter a tela ligada</translation>
    </message>
    <message>
        <source>Show keys position</source>
        <translation>Posição das teclas</translation>
    </message>
    <message>
        <source>Show FPS</source>
        <translation>Contador de FPS</translation>
    </message>
    <message>
        <source>Show stats info</source>
        <translation>Estatísticas</translation>
    </message>
    <message>
        <source>Keys transparency</source>
        <translation>Transparência das teclas</translation>
    </message>
    <message>
        <source>Global mouse sensitivity</source>
        <translation>Sensibilidade global do mouse</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Desempenho</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Taxa de bits</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolução</translation>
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
        <translation>Mostrar o cursor no celular</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Try mobile mode, no lag&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#mobile&quot; style=&quot;color:#03a7f6; text-decoration:underline;&quot;&gt;Experimente o modo celular, sem atraso&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Enable extreme mode</source>
        <translation>Ativar modo extremo</translation>
    </message>
    <message>
        <source>(Enable it if latency is high)</source>
        <translation>(Ative se o atraso estiver alto)</translation>
    </message>
    <message>
        <source>Enable phone acceleration</source>
        <translation>Ativar aceleração do celular</translation>
    </message>
    <message>
        <source>Adjusting high performance indicators may cause lag</source>
        <translation>Valores de desempenho altos podem causar travadas</translation>
    </message>
    <message>
        <source>High bit rate may cause some phone connections to crash</source>
        <translation>Uma taxa de bits alta pode derrubar a conexão de alguns celulares</translation>
    </message>
    <message>
        <source>High resolutions may cause some phone connections to crash</source>
        <translation>Uma resolução alta pode derrubar a conexão de alguns celulares</translation>
    </message>
    <message>
        <source>You can look at the screen of the phone and play without any lag</source>
        <translation>Você pode olhar para a tela do celular e jogar sem nenhum atraso</translation>
    </message>
    <message>
        <source>Mobile mode, no lag</source>
        <translation>Modo celular, sem atraso</translation>
    </message>
</context>
<context>
    <name>SmartKeyItem</name>
    <message>
        <source>Click setting button to setup</source>
        <translation>Clique no botão de configurações para configurar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
</context>
<context>
    <name>SmartKeyPropertySetting</name>
    <message>
        <source>Smart Key setting</source>
        <translation>Configurações da tecla inteligente</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Positions</source>
        <translation>Posições</translation>
    </message>
    <message>
        <source>Add new position</source>
        <translation>Adicionar posição</translation>
    </message>
    <message>
        <source>Position: (%1%, %2%)</source>
        <translation>Posição: (%1%, %2%)</translation>
    </message>
</context>
<context>
    <name>UpdateProcessDialog</name>
    <message>
        <source>upgrading</source>
        <translation>atualizando</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Next step</source>
        <translation>Próximo passo</translation>
    </message>
    <message>
        <source>Update service</source>
        <translation>Serviço de atualização</translation>
    </message>
    <message>
        <source>not start.</source>
        <translation>não iniciado.</translation>
    </message>
    <message>
        <source>processing.....</source>
        <translation>processando.....</translation>
    </message>
    <message>
        <source>download fail.</source>
        <translation>falha no download.</translation>
    </message>
    <message>
        <source>Upgrade file check failed. Please try again</source>
        <translation>Falha na verificação do arquivo de atualização. Tente novamente</translation>
    </message>
    <message>
        <source>Download is complete, please take the next step</source>
        <translation>Download concluído, siga para o próximo passo</translation>
    </message>
</context>
<context>
    <name>UpgradeManager</name>
    <message>
        <source>The update could not be started. Please try again later.</source>
        <translation>Não foi possível iniciar a atualização. Tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>This QUIB+ runs from its build folder and does not replace itself. Please install the new version from the download page.</source>
        <translation>Este QUIB+ roda a partir da pasta de compilação e não se atualiza sozinho. Instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>Other users can change the folder %1, so QUIB+ does not replace itself there. Keep QUIB+ in a folder only you can change, such as %2, or install the new version from the download page.</source>
        <translation>Outros usuários podem alterar a pasta %1, então o QUIB+ não se atualiza sozinho ali. Mantenha o QUIB+ em uma pasta que só você possa alterar, como %2, ou instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>%1 does not belong to QUIB+, so QUIB+ cannot replace itself while it is there. Please remove it, or install the new version from the download page.</source>
        <translation>%1 não pertence ao QUIB+, então o QUIB+ não consegue se atualizar sozinho enquanto ele estiver lá. Remova-o ou instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there. Please remove it or move it elsewhere, or install the new version from the download page.</source>
        <translation>%1 pertence ao usuário %2, não ao QUIB+, então o QUIB+ não consegue se atualizar sozinho enquanto ele estiver lá. Remova-o ou mova-o para outro lugar, ou instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>%1 belongs to user %2, not to QUIB+, so QUIB+ cannot update itself while it is there, and only %2 or an administrator can remove it. Keep QUIB+ in a folder only you can change, such as %3, or install the new version from the download page.</source>
        <translation>%1 pertence ao usuário %2, não ao QUIB+, então o QUIB+ não consegue se atualizar sozinho enquanto ele estiver lá, e só %2 ou um administrador pode removê-lo. Mantenha o QUIB+ em uma pasta que só você possa alterar, como %3, ou instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>QUIB+ is installed in the system folder %1 and does not replace itself there. Please install the new version from the download page.</source>
        <translation>O QUIB+ está instalado na pasta do sistema %1 e não se atualiza sozinho ali. Instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder also holds %1, which is not part of QUIB+. An update replaces the whole folder, so QUIB+ does not update itself there. Keep QUIB+ in a folder of its own, such as %2, or install the new version from the download page.</source>
        <translation>A pasta do QUIB+ também contém %1, que não faz parte do QUIB+. Uma atualização substitui a pasta inteira, então o QUIB+ não se atualiza sozinho ali. Mantenha o QUIB+ em uma pasta só dele, como %2, ou instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>QUIB+&apos;s folder %1 belongs to user %2, so QUIB+ does not replace it. Keep QUIB+ in a folder of your own, such as %3, or install the new version from the download page.</source>
        <translation>A pasta do QUIB+ %1 pertence ao usuário %2, então o QUIB+ não a substitui. Mantenha o QUIB+ em uma pasta sua, como %3, ou instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself in %1: an update puts the new version beside that folder, in %2, and you cannot write to %2. Move QUIB+ into a folder of its own inside one you can write to, such as %3, or install the new version from the download page.</source>
        <translation>O QUIB+ não consegue se atualizar sozinho em %1: uma atualização coloca a nova versão ao lado dessa pasta, em %2, e você não pode gravar em %2. Mova o QUIB+ para uma pasta só dele dentro de outra em que você possa gravar, como %3, ou instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>You cannot write to QUIB+&apos;s folder %1, so QUIB+ cannot update itself there. Move QUIB+ into a folder of its own inside one you can write to, such as %2, or install the new version from the download page.</source>
        <translation>Você não pode gravar na pasta do QUIB+ %1, então o QUIB+ não consegue se atualizar sozinho ali. Mova o QUIB+ para uma pasta só dele dentro de outra em que você possa gravar, como %2, ou instale a nova versão pela página de download.</translation>
    </message>
    <message>
        <source>QUIB+ cannot update itself: %1, which does the update, is missing or cannot be run. Please install the new version from the download page.</source>
        <translation>O QUIB+ não consegue se atualizar sozinho: %1, que faz a atualização, está faltando ou não pode ser executado. Instale a nova versão pela página de download.</translation>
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
        <translation>Próximo passo</translation>
    </message>
    <message>
        <source>New version found</source>
        <translation>Nova versão encontrada</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Agora não</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Upgrade version:</source>
        <translation>Nova versão:</translation>
    </message>
</context>
<context>
    <name>VideoScreen</name>
    <message>
        <source>exit fullscreen</source>
        <translation>sair da tela cheia</translation>
    </message>
    <message>
        <source>SC</source>
        <extracomment>Short for &quot;scene&quot;, shown over the picture in front of the current scene&apos;s name.</extracomment>
        <translation>Cena</translation>
    </message>
    <message>
        <source>Press [ %1 ] on/off shooting mode</source>
        <translation>Pressione [ %1 ] para ativar/desativar o modo de tiro</translation>
    </message>
</context>
<context>
    <name>WpBrowser</name>
    <message>
        <source>Quick configure for key mapping</source>
        <translation>Configuração rápida do mapeamento de teclas</translation>
    </message>
    <message>
        <source>The key-mapping page could not be loaded</source>
        <translation>Não foi possível carregar a página de mapeamento de teclas</translation>
    </message>
    <message>
        <source>Check that this computer is online, then try again.</source>
        <translation>Verifique se este computador está conectado à internet e tente de novo.</translation>
    </message>
    <message>
        <source>Try again</source>
        <extracomment>Button: loads the key-mapping page again.</extracomment>
        <translation>Tentar novamente</translation>
    </message>
    <message>
        <source>The key-mapping service does not answer. Try again in a moment.</source>
        <translation>O serviço de mapeamento de teclas não responde. Tente de novo daqui a pouco.</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button: closes the key-mapping page&apos;s window.</extracomment>
        <translation>Fechar</translation>
    </message>
</context>
</TS>
