/*
 * Tests the web API client on two levels: request text, encoding, signatures and reply parsing are
 * checked on plain strings, and whole calls are sent over TLS to a test service that records and
 * checks what arrives. A request turns its fields into indented JSON, the JSON into base64, and
 * signs that base64 text together with a salt. The service object is shared by the slots:
 * initTestCase starts it and publishes its address before the client first reads it, and init
 * empties it before each test. A slot ending in _data supplies the rows for the slot it is named
 * after.
 */
#include "foundation/sysinfo/systeminfo.h"
#include "foundation/webapi/quibapicalls.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/webapi/quibapiheader.h"

#include "support/testfiles.h"
#include "support/testmain.h"
#include "support/webservice/webservicefixture.h"
#include "support/webservice/wirecheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>

using QuibTest::WebServiceFixture;
using Reply = WebServiceFixture::Reply;

namespace {

// Waits for the reply with a bound far above the 3 s transfer time-out.
bool waitFinished(QNetworkReply *reply)
{
    // A reply that is already finished does not emit finished again, so a spy attached now would
    // wait the full 15 s and report failure.
    if (reply->isFinished())
        return true;
    QSignalSpy spy(reply, &QNetworkReply::finished);
    // The wait runs an event loop, which the network access manager needs to make progress. False
    // means the signal did not come in time.
    return spy.wait(15000);
}

// The exact body of a key-mapping request on which no setter was called: texts are empty and sizes
// are -1. Keys are in alphabetical order, indented by four spaces, with no comma after the last
// and a newline at the end. The comparison is byte for byte because the signature is taken over
// the encoded form of this text, so even a changed space gives another signature.
const char kDefaultKeyMappingJson[] = "{\n"
                                      "    \"appName\": \"\",\n"
                                      "    \"brand\": \"\",\n"
                                      "    \"cpu\": \"\",\n"
                                      "    \"cpubit\": \"\",\n"
                                      "    \"dpi\": \"\",\n"
                                      "    \"gpu\": \"\",\n"
                                      "    \"model\": \"\",\n"
                                      "    \"packageName\": \"\",\n"
                                      "    \"physicalResolutionHeigh\": -1,\n"
                                      "    \"physicalResolutionWidth\": -1,\n"
                                      "    \"romVersion\": \"\",\n"
                                      "    \"versionCode\": \"\",\n"
                                      "    \"versionName\": \"\",\n"
                                      "    \"videoResolutionHeigh\": -1,\n"
                                      "    \"videoResolutionWidth\": -1\n"
                                      "}\n";

} // namespace

class TestWebApi : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the other slots and skips them all if it fails. The service has to
    // be started and its certificate accepted before the client sends anything, and the address
    // must be in the environment before the first endpointUrl call.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_web.start(&error), qPrintable(error));
        m_web.trustInThisProcess();
        // Read once by the client, on its first use.
        qputenv("QUIB_API_BASE_URL", m_web.baseUrl().toEncoded());
    }

    // Runs before each test function and again before each data row. Without it the silent or
    // oversized reply set by one test would answer the next one, and the checks on
    // requests().size() would count earlier calls.
    void init()
    {
        m_web.clearReplies();
        m_web.clearRequests();
    }

    // Follows each request type through its stages: bodyJson gives the text and body its base64
    // form. For the help request, which has no fields, the four bytes "{\n}\n" become "ewp9Cg==".
    // The expected values are written out instead of computed, so a change in layout or encoding
    // cannot go unnoticed by altering both sides.
    void requestBodies()
    {
        std::unique_ptr<QUIBHelperContentRequest> help(createHelperContentRequest());
        QCOMPARE(help->bodyJson(), QString("{\n}\n"));
        QCOMPARE(help->body(), QString("ewp9Cg=="));
        // md5 of "ewp9Cg==" followed by the salt, from `openssl dgst -md5`.
        QCOMPARE(help->sign(), QString("2ecf1f55ec5f614725934357b9865d72"));

        std::unique_ptr<QuibCheckClientUpdateRequest> update(createCheckClientUpdateRequest());
        update->setVersionCode("0.4.2.3");
        QCOMPARE(update->bodyJson(), QString("{\n    \"versionCode\": \"0.4.2.3\"\n}\n"));
        QCOMPARE(update->body(), QString("ewogICAgInZlcnNpb25Db2RlIjogIjAuNC4yLjMiCn0K"));

        std::unique_ptr<QuibGetKeyMappingRequest> keys(createGetKeyMappingRequest());
        QCOMPARE(keys->bodyJson(), QString(kDefaultKeyMappingJson));
        keys->setPackageName("com.tencent.ig");
        // The quotes inside the model name must come out escaped, otherwise they would end the
        // JSON string early.
        keys->setModel("SM-G9910 \"5G\"");
        keys->setPhysicalResolutionHeigh(2400);
        keys->setVideoResolutionWidth(540);
        keys->setDpi("420");
        const QString filled = keys->bodyJson();
        QVERIFY(filled.contains("    \"physicalResolutionHeigh\": 2400,\n"));
        // There is no comma here because videoResolutionWidth is the last key in alphabetical
        // order; the other lines looked for end in one.
        QVERIFY(filled.contains("    \"videoResolutionWidth\": 540\n"));
        QVERIFY(filled.contains("    \"model\": \"SM-G9910 \\\"5G\\\"\",\n"));
        QVERIFY(filled.contains("    \"dpi\": \"420\",\n"));

        std::unique_ptr<QUIBReportErrRequest> report(createReportErrRequest());
        // Until setWriteDate is called the field holds 4294967295, the largest unsigned 32-bit
        // number, and is still written out instead of being left away.
        QCOMPARE(report->bodyJson(), QString("{\n    \"writeDate\": 4294967295\n}\n"));
        QCOMPARE(report->body(), QString("ewogICAgIndyaXRlRGF0ZSI6IDQyOTQ5NjcyOTUKfQo="));
        // The trailing Z makes this a UTC time, so the result is 1700000000 whatever time zone the
        // test machine is set to.
        report->setWriteDate(QDateTime::fromString("2023-11-14T22:13:20Z", Qt::ISODate));
        QCOMPARE(report->bodyJson(), QString("{\n    \"writeDate\": 1700000000\n}\n"));
    }

    // Shows both sides of the rule: a change of one digit in the body changes the signature, while
    // a different header leaves it as it was. The middle check recomputes the value independently,
    // as the MD5 hex digest of the base64 text followed by the salt, not of the JSON itself.
    void signatureCoversBodyOnly()
    {
        std::unique_ptr<QuibCheckClientUpdateRequest> a(createCheckClientUpdateRequest());
        std::unique_ptr<QuibCheckClientUpdateRequest> b(createCheckClientUpdateRequest());
        a->setVersionCode("0.4.2.3");
        b->setVersionCode("0.4.2.4");
        QVERIFY(a->sign() != b->sign());
        QCOMPARE(a->sign().toLatin1(), QuibTest::md5Hex(a->body().toLatin1() + WebServiceFixture::signingSalt()));

        // With the versions equal again, the header is the one remaining difference between the
        // two requests, so the last two comparisons isolate its effect.
        b->setVersionCode("0.4.2.3");
        auto *header = new QUIBApiHeader();
        header->setProperty("cpu", "another cpu");
        b->setHeader(header);
        QVERIFY(a->head() != b->head());
        QCOMPARE(a->sign(), b->sign());
    }

    void headerBeforeHostInformation()
    {
        // A precondition of the whole test: the expected values are the defaults used while host
        // information is not ready. A slot placed earlier that made SystemInfo ready in this
        // process would break it here.
        QVERIFY(!SystemInfo::instance()->isReady());
        std::unique_ptr<QUIBHelperContentRequest> request(createHelperContentRequest());
        QByteArray json;
        QVERIFY(QuibTest::strictBase64Decode(request->head().toLatin1(), &json));
        QVariantMap head;
        QString problem;
        QVERIFY2(QuibTest::parseIndentedFlatJson(json, &head, &problem), qPrintable(problem));
        // The head is always complete: a value not known yet is sent as a default, not left out.
        // Of the 16 fields memory is the number -1, compared as a double because parsed JSON
        // numbers arrive as doubles, and the other 15 are empty strings.
        QCOMPARE(head.size(), 16);
        for (auto it = head.cbegin(); it != head.cend(); ++it) {
            if (it.key() == "memory")
                QCOMPARE(it.value(), QVariant(-1.0));
            else
                QCOMPARE(it.value(), QVariant(QString()));
        }
    }

    // Two kinds of failure are kept apart. Text that is not one well-formed JSON object gives
    // status 2 and code -1. An object that parses gives status 1 even when its code is missing or
    // of the wrong type, and the code is then 0, so status 1 alone does not mean that the call
    // succeeded.
    void envelope_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("resCode");
        QTest::addColumn<QString>("resMsg");
        QTest::newRow("empty") << "" << 2 << -1 << "";
        QTest::newRow("array") << "[]" << 2 << -1 << "";
        QTest::newRow("not json") << "<html>busy</html>" << 2 << -1 << "";
        QTest::newRow("cut") << R"({"res_code":200)" << 2 << -1 << "";
        QTest::newRow("200") << R"({"res_code":200,"res_msg":"ok"})" << 1 << 200 << "ok";
        QTest::newRow("string code") << R"({"res_code":"200"})" << 1 << 0 << "";
        QTest::newRow("no code") << "{}" << 1 << 0 << "";
        // 1e12 does not fit into an int and 200.5 is not whole; both become 0 instead of being
        // wrapped or cut, so 200.5 cannot pass for 200.
        QTest::newRow("huge code") << R"({"res_code":1e12})" << 1 << 0 << "";
        QTest::newRow("fraction code") << R"({"res_code":200.5})" << 1 << 0 << "";
        QTest::newRow("number msg") << R"({"res_code":500,"res_msg":7})" << 1 << 500 << "";
        QTest::newRow("unicode msg") << R"({"res_code":403,"res_msg":"签名错误"})" << 1 << 403 << "签名错误";
        // Which of the two was meant is unknown.
        QTest::newRow("repeated code") << R"({"res_code":200,"res_code":500})" << 2 << -1 << "";
        // The search for repeated keys goes into nested arrays and objects: here "k" occurs twice
        // in an object inside "data", and the whole reply is rejected although res_code itself is
        // unambiguous.
        QTest::newRow("repeated deep inside")
            << R"({"res_code":200,"data":[{"k":{"x":1},"k":{"y":2}}]})" << 2 << -1 << "";
    }
    void envelope()
    {
        QFETCH(QString, text);
        std::unique_ptr<QUIBReportErrResponse> r(createReportErrResponse(text));
        QTEST(r->status(), "status");
        QTEST(r->resCode(), "resCode");
        QTEST(r->resMsg(), "resMsg");
    }

    // The defaults differ by cause. If the text cannot be parsed, size is -1 and contentType 1; if
    // it parses but a member is missing or unusable, both are 0. A change to the defaults has to
    // keep the two cases distinct.
    void updateResponse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("versionName");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("force");
        QTest::addColumn<QString>("notices");
        QTest::addColumn<int>("contentType");
        // "bmV3IGZlYXR1cmVz" = "new features"; "YWIAY2Q=" = "ab\0cd"; "5paw" = "新".
        QTest::newRow("full") << R"({"res_code":200,"versionName":"0.5.0.0","size":1048576,"isForce":true,)"
                                 R"("notices":"bmV3IGZlYXR1cmVz","contentType":2})"
                              << "0.5.0.0" << 1048576 << true << "new features" << 2;
        QTest::newRow("missing members") << R"({"res_code":200})"
                                         << "" << 0 << false << "" << 0;
        QTest::newRow("not json") << "oops"
                                  << "" << -1 << false << "" << 1;
        // The decoded notices end at the first NUL byte, so of the five bytes of "ab\0cd" two
        // remain.
        QTest::newRow("nul in notices") << R"({"notices":"YWIAY2Q="})"
                                        << "" << 0 << false << "ab" << 0;
        QTest::newRow("utf-8 notices") << R"({"notices":"5paw"})"
                                       << "" << 0 << false << "新" << 0;
        QTest::newRow("notices not base64") << R"({"notices":"@@@!"})"
                                            << "" << 0 << false << "" << 0;
        // Values are not converted between types: a number is no name, "9" is no size, 1 is not
        // true, and 1.5 is no content type. Each falls back to its own default without spoiling
        // the rest of the reply.
        QTest::newRow("wrong types") << R"({"versionName":5,"size":"9","isForce":1,"contentType":1.5})"
                                     << "" << 0 << false << "" << 0;
        QTest::newRow("huge size") << R"({"size":1e300})"
                                   << "" << 0 << false << "" << 0;
    }
    void updateResponse()
    {
        QFETCH(QString, text);
        std::unique_ptr<QUIBCheckClientUpdateResponse> r(createCheckClientUpdateResponse(text));
        QTEST(r->versionName(), "versionName");
        QTEST(r->size(), "size");
        QTEST(r->force(), "force");
        QTEST(r->notices(), "notices");
        QTEST(r->contentType(), "contentType");
    }

    void keyMappingResponse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("updateTime");
        QTest::newRow("full") << R"({"res_code":200,"url":"https://h/k.json","update_time":1700000000})"
                              << "https://h/k.json" << 1700000000;
        // Unlike res_code, a fractional time is accepted and cut towards zero: 1700000000.9 gives
        // 1700000000, and -3.7 gives -3 where rounding down would give -4.
        QTest::newRow("fraction") << R"({"update_time":1700000000.9})"
                                  << "" << 1700000000;
        QTest::newRow("negative") << R"({"update_time":-3.7})"
                                  << "" << -3;
        // 1700000000000 is above 2147483647, the largest int, so the result is 0 and not some
        // wrapped value that would look like a real time.
        QTest::newRow("milliseconds") << R"({"update_time":1700000000000})"
                                      << "" << 0;
        QTest::newRow("string") << R"({"update_time":"1700000000"})"
                                << "" << 0;
        QTest::newRow("missing") << "{}"
                                 << "" << 0;
        QTest::newRow("empty") << ""
                               << "" << -1;
    }
    void keyMappingResponse()
    {
        QFETCH(QString, text);
        std::unique_ptr<QUIBGetKeyMappingResponse> r(createGetKeyMappingResponse(text));
        QTEST(r->url(), "url");
        QTEST(r->lastUpdateTime(), "updateTime");
    }

    void helpResponse()
    {
        std::unique_ptr<QUIBHelperContentResponse> help(
            createHelperContentResponse(R"({"res_code":200,"editDate":1690000000,"contentType":2,"content":"IyBI"})"));
        // The content is handed on still in base64, in contrast to the notices of an update reply,
        // which are decoded. "[1]" below is valid JSON but not an object, so it gives the same
        // defaults as text that cannot be parsed.
        QCOMPARE(help->editTimestamp(), 1690000000);
        QCOMPARE(help->contentType(), 2);
        QCOMPARE(help->content(), QString("IyBI"));
        std::unique_ptr<QUIBHelperContentResponse> broken(createHelperContentResponse("[1]"));
        QCOMPARE(broken->editTimestamp(), -1);
        QCOMPARE(broken->contentType(), 1);
    }

    // Every call as a caller sends it; the service checks headers, their order,
    // the body form and the signature before it answers.
    void signedCallsPassTheService()
    {
        QNetworkAccessManager manager;
        // Just this path gets a reply of its own. The other two calls take whatever the service
        // answers by default, and the test looks at what they sent, not at what came back.
        m_web.setReply("/api/v1/checkclientupdate/", Reply::json(R"({"res_code":200,"versionName":"0.5.0.0"})"));

        auto *update = createCheckClientUpdateRequest();
        update->setVersionCode("0.4.2.3");
        QNetworkReply *reply = QUIBApi::post(&manager, QUIBApi::endpointUrl(QUIBApi::kCheckClientUpdatePath), update);
        QVERIFY(waitFinished(reply));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        std::unique_ptr<QUIBCheckClientUpdateResponse> parsed(
            createCheckClientUpdateResponse(QString::fromUtf8(QUIBApi::readBody(reply))));
        QCOMPARE(parsed->resCode(), 200);
        QCOMPARE(parsed->versionName(), QString("0.5.0.0"));
        reply->deleteLater();

        auto *keys = createGetKeyMappingRequest();
        keys->setPackageName("com.example.game");
        reply = QUIBApi::post(&manager, QUIBApi::endpointUrl(QUIBApi::kGetKeyMappingPath), keys);
        QVERIFY(waitFinished(reply));
        reply->deleteLater();
        reply = QUIBApi::post(&manager, QUIBApi::endpointUrl(QUIBApi::kHelpContentPath), createHelperContentRequest());
        QVERIFY(waitFinished(reply));
        reply->deleteLater();

        // Each call was waited for before the next was posted, so the list is in sending order and
        // can be read by index below. An empty problem means that the service found nothing to
        // object to.
        const auto requests = m_web.requests();
        QCOMPARE(requests.size(), 3);
        for (const auto &r : requests) {
            QVERIFY2(r.problem.isEmpty(), qPrintable(r.path + ": " + r.problem));
            QVERIFY(r.tls);
        }
        QCOMPARE(requests.at(0).json.value("versionCode"), QVariant("0.4.2.3"));
        QCOMPARE(requests.at(1).json.value("packageName"), QVariant("com.example.game"));
        // A field the caller never set still travels with its default of -1.
        QCOMPARE(requests.at(1).json.value("videoResolutionHeigh"), QVariant(-1.0));
        QVERIFY(requests.at(2).json.isEmpty());
        QCOMPARE(requests.at(0).header("User-Agent"), WebServiceFixture::userAgent());
    }

    void errorReportIsATwoPartForm()
    {
        // The space and semicolon in the folder name would upset the form header if the whole path
        // were put into it. The disposition checked below must hold the file name alone.
        QTemporaryDir dir(QDir::tempPath() + "/quib dump;dir-XXXXXX");
        const QString dumpPath = dir.filePath("2024-01-01 crash.dmp");
        // The length is given because the text contains a NUL, at which the constructor would
        // otherwise stop. With the CR LF and 70000 further bytes this shows that the part is
        // carried as binary, with no line ending changed: 7 + 70000 bytes must arrive unaltered.
        const QByteArray dump = QByteArray("MDMP\0\r\n", 7) + QuibTest::randomBytes(70000, 3);
        QVERIFY(QuibTest::writeFile(dumpPath, dump));

        QNetworkAccessManager manager;
        auto *request = createReportErrRequest();
        request->setWriteDate(QDateTime::fromSecsSinceEpoch(1700000000));
        // Taken before the call, as the request is not touched again once it has been passed on.
        // The second part of the form must equal this base64 text.
        const QString body = request->body();
        QNetworkReply *reply =
            QUIBApi::postReportErr(&manager, QUIBApi::endpointUrl(QUIBApi::kReportErrPath), request, dumpPath);
        QVERIFY(reply);
        QVERIFY(waitFinished(reply));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        std::unique_ptr<QUIBReportErrResponse> parsed(createReportErrResponse(QString::fromUtf8(reply->readAll())));
        QCOMPARE(parsed->resCode(), 200);
        reply->deleteLater();

        QCOMPARE(m_web.requests().size(), 1);
        const auto r = m_web.requests().first();
        QVERIFY2(r.problem.isEmpty(), qPrintable(r.problem));
        QVERIFY(r.header("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(r.json.value("writeDate"), QVariant(1700000000.0));
        QCOMPARE(r.parts.size(), 2);
        QCOMPARE(r.parts.at(0).disposition,
                 QByteArray("form-data;name=dump;filename=\"2024-01-01 crash.dmp\";type = application/octet-stream"));
        QCOMPARE(r.parts.at(0).body, dump);
        QCOMPARE(r.parts.at(1).body, body.toLatin1());

        // A dump that cannot be found gives a null reply instead of a failed one, so callers have
        // to test the pointer before they connect to it.
        QVERIFY(!QUIBApi::postReportErr(&manager, QUIBApi::endpointUrl(QUIBApi::kReportErrPath),
                                        createReportErrRequest(), dir.filePath("missing.dmp")));
    }

    // The service's checks themselves: a request made by hand, right in every way
    // but one, is refused with the reason.
    void serviceRefusesTamperedCalls_data()
    {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<QString>("reason");
        // The control row: the handmade request must pass unaltered, or the refusals in the other
        // rows would prove nothing. In those rows the reason is a piece of text that the reported
        // problem has to contain.
        QTest::newRow("none") << "none"
                              << "";
        QTest::newRow("body byte") << "body byte"
                                   << "signature";
        QTest::newRow("sign name case") << "sign name case"
                                        << "header name";
        QTest::newRow("no user agent") << "no user agent"
                                       << "User-Agent";
        QTest::newRow("api version") << "api version"
                                     << "X-QUIB-API-VER";
        QTest::newRow("compact json") << "compact json"
                                      << "body:";
        QTest::newRow("url-safe base64") << "url-safe base64"
                                         << "not base64";
        QTest::newRow("header order") << "header order"
                                      << "order";
    }
    void serviceRefusesTamperedCalls()
    {
        QFETCH(QString, tamper);
        QFETCH(QString, reason);
        // The characters "?>" are there for the url-safe row. The bytes ".3?" encode to "LjM/" in
        // plain base64 and to "LjM_" in the url variant; without such a character both encodings
        // would be equal and nothing would be tampered with.
        QByteArray json = "{\n    \"versionCode\": \"0.4.2.3?>\"\n}\n";
        if (tamper == "compact json")
            json = R"({"versionCode":"0.4.2.3"})";
        QByteArray body = json.toBase64();
        if (tamper == "url-safe base64")
            body = json.toBase64(QByteArray::Base64UrlEncoding);
        // The order matters. The compact and url-safe bodies are built before signing, so their
        // signature is right and only their form is at fault. The single byte is changed after
        // signing, so the signature no longer fits: "ewog" at the start becomes "ewoA", which is
        // still valid base64.
        QByteArray sign = QuibTest::md5Hex(body + WebServiceFixture::signingSalt());
        if (tamper == "body byte")
            body[3] = body[3] == 'A' ? 'B' : 'A';
        // The same 16 default fields as in headerBeforeHostInformation, in byte order of their
        // names, which puts "osVer" before "osbit" because capitals sort first.
        const QByteArray head =
            QByteArray("{\n    \"cpu\": \"\",\n    \"ip\": \"\",\n    \"jarServerVer\": \"\",\n"
                       "    \"lan\": \"\",\n    \"mac\": \"\",\n    \"machineName\": \"\",\n"
                       "    \"memory\": -1,\n    \"openGLVer\": \"\",\n    \"os\": \"\",\n"
                       "    \"osVer\": \"\",\n    \"osbit\": \"\",\n    \"pkgBuild\": \"\",\n"
                       "    \"pkgChannel\": \"\",\n    \"pkgVersion\": \"\",\n    \"resolution\": \"\",\n"
                       "    \"uuid\": \"\"\n}\n")
                .toBase64();
        QNetworkRequest request(m_web.url("/api/v1/checkclientupdate/"));
        // A list, because the service checks the order of the headers. The edits below address
        // entries by position, so inserting or moving one means adjusting the indexes 1 to 4;
        // since a row makes one edit only, removing an entry cannot shift another edit.
        QList<QPair<QByteArray, QByteArray>> headers = {{"Content-Type", "application/json"},
                                                        {"User-Agent", WebServiceFixture::userAgent()},
                                                        {"X-QUIB-API-VER", "1.0"},
                                                        {"X-QUIB-HEAD", head},
                                                        {"X-QUIB-SIGN", sign}};
        if (tamper == "sign name case")
            headers[4].first = "x-quib-sign";
        if (tamper == "no user agent")
            headers.removeAt(1);
        if (tamper == "api version")
            headers[2].second = "2.0";
        if (tamper == "header order")
            headers.swapItemsAt(3, 4);
        for (const auto &h : headers)
            request.setRawHeader(h.first, h.second);
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.post(request, body);
        QVERIFY(waitFinished(reply));
        // Deletion waits until control returns to the event loop, so the reply can still be read
        // below, and it is released even if a check ends the function early.
        reply->deleteLater();
        QCOMPARE(m_web.requests().size(), 1);
        const QString problem = m_web.requests().first().problem;
        if (reason.isEmpty()) {
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
        } else {
            QVERIFY2(problem.contains(reason), qPrintable(problem));
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
        }
    }

    void untrustedCertificateFails()
    {
        // A second service whose certificate is deliberately not accepted in this process. The
        // handshake must fail before any HTTP data is sent, which is why its request list has to
        // stay empty.
        WebServiceFixture stranger;
        QVERIFY(stranger.start());
        QNetworkAccessManager manager;
        QNetworkReply *reply =
            QUIBApi::post(&manager, stranger.url(QUIBApi::kHelpContentPath), createHelperContentRequest());
        QVERIFY(waitFinished(reply));
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        QVERIFY(stranger.requests().isEmpty());
        std::unique_ptr<QUIBHelperContentResponse> r(createHelperContentResponse(QString::fromUtf8(reply->readAll())));
        // A caller that overlooks the network error and parses the text anyway must not find a
        // success code.
        QVERIFY(r->resCode() != 200);
        reply->deleteLater();
    }

    void silentServiceTimesOut()
    {
        Reply silent;
        // The service takes the request, as the count of one shows, but never answers. The
        // client's own time-out then aborts the transfer, which Qt reports as
        // OperationCanceledError, well inside the 15 s of waitFinished.
        silent.silent = true;
        m_web.setReply(QUIBApi::kHelpContentPath, silent);
        QNetworkAccessManager manager;
        QNetworkReply *reply =
            QUIBApi::post(&manager, QUIBApi::endpointUrl(QUIBApi::kHelpContentPath), createHelperContentRequest());
        QVERIFY(waitFinished(reply));
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QCOMPARE(m_web.requests().size(), 1);
        reply->deleteLater();
    }

    void oversizeReplyIsCut()
    {
        Reply big = Reply::json(QByteArray());
        // The limit is inclusive: one byte more marks the reply as oversize and readBody returns
        // nothing, not a truncated text that might be parsed; exactly kMaxReplyBytes bytes are
        // returned in full.
        big.generatedBodySize = QUIBApi::kMaxReplyBytes + 1;
        m_web.setReply(QUIBApi::kHelpContentPath, big);
        QNetworkAccessManager manager;
        QNetworkReply *reply =
            QUIBApi::post(&manager, QUIBApi::endpointUrl(QUIBApi::kHelpContentPath), createHelperContentRequest());
        QVERIFY(waitFinished(reply));
        QVERIFY(QUIBApi::replyOversize(reply));
        QVERIFY(QUIBApi::readBody(reply).isEmpty());
        reply->deleteLater();

        // Just under the cap is read whole.
        big.generatedBodySize = QUIBApi::kMaxReplyBytes;
        m_web.setReply(QUIBApi::kHelpContentPath, big);
        reply = QUIBApi::post(&manager, QUIBApi::endpointUrl(QUIBApi::kHelpContentPath), createHelperContentRequest());
        QVERIFY(waitFinished(reply));
        QVERIFY(!QUIBApi::replyOversize(reply));
        QCOMPARE(QUIBApi::readBody(reply).size(), int(QUIBApi::kMaxReplyBytes));
        reply->deleteLater();
    }

    // Requests carry the machine's description and crash dumps: an overriding
    // address that would send them in clear text off this machine is refused.
    void clearTextBaseRefused_data()
    {
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("base");
        // Expected without a trailing slash although the test passes the built-in address with
        // one, so the slash is removed from the fallback as well as from an accepted override.
        const QString builtIn = "https://built.in.example";
        QTest::newRow("https elsewhere") << "https://api.example.org/"
                                         << "https://api.example.org";
        // Plain http is accepted for loopback hosts: the 127.x.x.x range, localhost and ::1. The
        // port is kept.
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080"
                                           << "http://127.0.0.1:8080";
        QTest::newRow("http to 127.5.6.7") << "http://127.5.6.7"
                                           << "http://127.5.6.7";
        QTest::newRow("http to localhost") << "http://localhost:9/"
                                           << "http://localhost:9";
        QTest::newRow("http to ::1") << "http://[::1]:80"
                                     << "http://[::1]:80";
        QTest::newRow("http on the network") << "http://192.168.1.10:8080" << builtIn;
        QTest::newRow("http by name") << "http://api.quib.zovo.example" << builtIn;
        // The host has to be judged as a whole. This name and the next merely begin like a
        // loopback host, and a comparison of prefixes would let them through.
        QTest::newRow("localhost look-alike") << "http://localhost.attacker.example" << builtIn;
        QTest::newRow("127 look-alike") << "http://127.0.0.1.attacker.example" << builtIn;
        // Being on this machine is not enough: schemes other than http and https fall back too, as
        // does an https address with no host in it.
        QTest::newRow("ftp to 127.0.0.1") << "ftp://127.0.0.1" << builtIn;
        QTest::newRow("file") << "file:///etc/passwd" << builtIn;
        QTest::newRow("https without host") << "https:///x" << builtIn;
        QTest::newRow("not set") << "" << builtIn;
    }

    void clearTextBaseRefused()
    {
        QFETCH(QString, override);
        QTEST(QUIBApi::baseUrlFrom(override, "https://built.in.example/"), "base");
    }

private:
    WebServiceFixture m_web;
};

QUIB_TEST_MAIN(TestWebApi)
#include "tst_webapi.moc"
