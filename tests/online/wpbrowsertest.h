#pragma once

// A stand-in for the vendor's key-mapping centre page: a short list of ready
// key maps whose buttons call the bridge, plus a script that runs once the
// channel is up. The page loads qwebchannel.js from its own server, as the
// vendor's page has to; the test serves Qt's own copy of it.

#include "support/webservice/webservicefixture.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace WpTest {

inline QByteArray qwebchannelJs()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// onReady is script text run with `jsb` bound to the bridge; when it is done
// the page's title becomes "ready".
inline QByteArray centrePage(const QByteArray &onReady)
{
    return R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>loading</title>
<script src="/qwebchannel.js"></script>
<style>
body { font-family: sans-serif; margin: 0; background: #f4f6f8; color: #333; }
header { background: #1f2d3d; color: white; padding: 18px 28px; font-size: 22px; }
header small { color: #9fb3c8; font-size: 14px; margin-left: 12px; }
main { padding: 20px 28px; }
.map { background: white; border-radius: 6px; padding: 14px 18px; margin-bottom: 12px;
       display: flex; align-items: center; box-shadow: 0 1px 3px rgba(0,0,0,.12); }
.map div { flex: 1; }
.map b { font-size: 16px; }
.map p { margin: 4px 0 0; color: #777; font-size: 13px; }
button { font-family: sans-serif; background: #05B8CC; color: white; border: none; border-radius: 4px; padding: 8px 16px;
         font-size: 14px; margin-left: 8px; }
</style></head>
<body>
<header>Key-mapping centre<small id="device"></small></header>
<main>
<div class="map"><div><b>Shooter: classic layout</b><p>WASD to move, mouse to aim, F to pick up. 2 scenes, 14 keys.</p></div>
<button onclick="window.jsb.download(location.origin + '/maps/classic.json')">Use this</button></div>
<div class="map"><div><b>Shooter: left-handed</b><p>Arrow keys to move, right mouse to fire. 2 scenes, 12 keys.</p></div>
<button onclick="window.jsb.download(location.origin + '/maps/left.json')">Use this</button></div>
<div class="map"><div><b>Racing: wheel</b><p>A/D steer, W/S throttle and brake. 1 scene, 6 keys.</p></div>
<button onclick="window.jsb.loadKeyMappingConfig('{}')">Use this</button></div>
</main>
<script>
var q = new URLSearchParams(location.search);
document.getElementById('device').textContent = q.get('model') + ' \u00b7 ' + q.get('package') + ' \u00b7 '
    + q.get('width') + '\u00d7' + q.get('height');
new QWebChannel(qt.webChannelTransport, function (channel) {
    var jsb = channel.objects.JSB;
    window.jsb = jsb;
)HTML" + onReady +
           R"HTML(
    document.title = 'ready';
});
</script>
</body></html>
)HTML";
}

inline void serveCentre(QuibTest::WebServiceFixture &web, const QByteArray &onReady)
{
    QuibTest::WebServiceFixture::Reply page = QuibTest::WebServiceFixture::Reply::bytes(centrePage(onReady));
    page.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    web.setReply(QStringLiteral("/keys/center/"), page);
    QuibTest::WebServiceFixture::Reply js = QuibTest::WebServiceFixture::Reply::bytes(qwebchannelJs());
    js.headers = {{"Content-Type", "application/javascript"}};
    web.setReply(QStringLiteral("/qwebchannel.js"), js);
}

} // namespace WpTest
