// Help text and release notes as the web service may send them: rich text,
// Markdown or plain text through HelpDocument, laid out at a width the input
// picks and painted. Nothing may read a file (every image left names one of our
// embedded images), the text must come out whole (plain text is never cut
// below its cap), and no input may take longer than a second: Qt lays out
// some shapes in time that grows with their square or doubles per level.
// Input: a format byte (rich text, Markdown, plain, automatic), a width byte,
// then the text in UTF-8.
// Seeds: the built-in help page, the three hostile texts (an img of
// /dev/zero in HTML and in Markdown, tables nested 16 deep), Markdown with
// lists, quotes, tables and code, a style sheet, a long word.
#include "online/help/helpdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 kMaxInputMs = 1000;

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_helptext";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const Qt::TextFormat formats[] = {Qt::RichText, Qt::MarkdownText, Qt::PlainText, Qt::AutoText};
    const Qt::TextFormat format = formats[data[0] % 4];
    const int width = 40 + data[1] * 4;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), int(size - 2));

    QElapsedTimer clock;
    clock.start();
    HelpDocument document;
    const HelpDocument::Rendering rendering = document.setContent(text, format);
    document.setTextWidth(width);
    const QSizeF extent = document.documentLayout()->documentSize();
    QImage canvas(480, 320, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        document.drawContents(&painter, QRectF(QPointF(0, 0), QSizeF(canvas.size())));
        // The last screenful too: a view scrolls to it.
        painter.translate(0, -qMax<qreal>(0, extent.height() - canvas.height()));
        document.drawContents(&painter, QRectF(QPointF(0, extent.height() - canvas.height()), QSizeF(canvas.size())));
    }
    const qint64 elapsed = clock.elapsed();
    if (elapsed > kMaxInputMs) {
        std::fprintf(stderr, "fuzz_helptext: %lld ms for one input\n", static_cast<long long>(elapsed));
        std::abort();
    }

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat() && !f.toImageFormat().name().startsWith(QLatin1String("qrc:/assets/images/")))
                std::abort();
        }
    }
    // Text shown plain is shown whole, up to its cap, with only break
    // opportunities added.
    const bool plain = rendering == HelpDocument::Rendering::PlainText || format == Qt::PlainText ||
                       (format == Qt::AutoText && !Qt::mightBeRichText(text));
    if (plain && rendering == HelpDocument::Rendering::AsRequested) {
        QString shown = document.toPlainText();
        shown.remove(QChar(0x200B));
        QString expected = text.left(HelpDocument::Limits().maxPlainChars);
        expected.remove(QChar(0x200B));
        // Line ends of every kind, and the document's own frame marks, become
        // block breaks; toPlainText gives separators and NBSP in plain form.
        expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        for (const QChar c : {QChar(QLatin1Char('\r')), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator),
                              QChar(0xFDD0), QChar(0xFDD1)})
            expected.replace(c, QLatin1Char('\n'));
        expected.replace(QChar::Nbsp, QLatin1Char(' '));
        if (shown != expected)
            std::abort();
    }
    return 0;
}
