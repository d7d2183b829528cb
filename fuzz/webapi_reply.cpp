// Replies of the vendor's web service (a broken or hostile service): every
// response type parses any text into its fields, never crashes, and tells an
// unreadable reply from one that is not a success.
#include "foundation/webapi/quibapicalls.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void checkEnvelope(const QUIBApiBaseResponse &r)
{
    if (r.status() != 1 && r.status() != 2)
        std::abort();
    if (r.status() == 2 && r.resCode() != -1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    (void)silenced;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    std::unique_ptr<QUIBCheckClientUpdateResponse> update(createCheckClientUpdateResponse(text));
    checkEnvelope(*update);
    if (update->status() == 2 && (update->size() != -1 || update->contentType() != 1))
        std::abort();
    if (update->notices().contains(QChar(0)))
        std::abort();

    std::unique_ptr<QUIBGetKeyMappingResponse> keys(createGetKeyMappingResponse(text));
    checkEnvelope(*keys);
    std::unique_ptr<QUIBHelperContentResponse> help(createHelperContentResponse(text));
    checkEnvelope(*help);
    std::unique_ptr<QUIBReportErrResponse> report(createReportErrResponse(text));
    checkEnvelope(*report);
    return 0;
}
