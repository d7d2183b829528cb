#include "helpcontentview.h"

#include <QThread>
#include <QUrl>

#include <memory>
#include <utility>

namespace {

// Texts that take at most this much work (see HelpDocument::Limits) are built
// on the GUI thread: a few milliseconds.
constexpr qint64 kInlineBuildWork = 16 * 1024;

// A document built on another thread, until the view takes it; one that is
// never taken goes with the last reference.
struct Built
{
    HelpDocument *document = nullptr;
    HelpDocument::Rendering rendering = HelpDocument::Rendering::AsRequested;
    ~Built() { delete document; }
};

HelpDocument *newDocument(const QFont &font, int margin)
{
    auto *document = new HelpDocument;
    document->setDefaultFont(font);
    document->setDocumentMargin(margin);
    return document;
}

} // namespace

HelpContentView::HelpContentView(QWidget *parent)
    : QTextBrowser(parent)
{
    // Links go to whoever listens; the view never loads another page.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { emit linkActivated(url.toString()); });
}

HelpContentView::~HelpContentView()
{
    for (const QPointer<QThread> &builder : qAsConst(m_builders)) {
        if (builder)
            builder->wait();
    }
}

HelpDocument::Rendering HelpContentView::setContent(const QString &text, Qt::TextFormat format)
{
    m_text = text;
    m_format = format;
    const quint64 generation = ++m_generation;
    // The style sheet's font, also before the view was first shown.
    ensurePolished();
    const QFont font = this->font();
    const int margin = m_margin;
    if (HelpDocument::buildWork(text, format) <= kInlineBuildWork) {
        HelpDocument *document = newDocument(font, margin);
        m_rendering = document->setContent(text, format);
        m_ready = true;
        showDocument(document);
        return m_rendering;
    }

    m_ready = false;
    m_rendering = HelpDocument::Rendering::AsRequested;
    showDocument(newDocument(font, margin));
    auto built = std::make_shared<Built>();
    QThread *gui = thread();
    QThread *builder = QThread::create([built, text, format, font, margin, gui] {
        HelpDocument *document = newDocument(font, margin);
        built->rendering = document->setContent(text, format);
        document->moveToThread(gui);
        built->document = document;
    });
    connect(builder, &QThread::finished, this, [this, built, generation] {
        m_builders.removeAll(nullptr);
        // A newer text replaced this one meanwhile.
        if (generation != m_generation)
            return;
        m_rendering = built->rendering;
        m_ready = true;
        showDocument(std::exchange(built->document, nullptr));
        emit contentReady();
    });
    connect(builder, &QThread::finished, builder, &QObject::deleteLater);
    m_builders.append(builder);
    builder->start();
    return m_rendering;
}

void HelpContentView::showDocument(HelpDocument *document)
{
    document->setParent(this);
    // Laid out from here on, with the limits already checked.
    setDocument(document);
    delete m_document;
    m_document = document;
}
