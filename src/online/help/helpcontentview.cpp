#include "helpcontentview.h"

#include "online/help/helpplaintext.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>

#include <utility>

namespace {

// A new width is built for once it has held this long: a window being resized
// by hand goes through many.
constexpr int kNewWidthDelayMs = 150;

} // namespace

HelpContentView::HelpContentView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    viewport()->setBackgroundRole(QPalette::Base);
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, &HelpContentView::deadlinePassed);
    m_newWidth.setSingleShot(true);
    m_newWidth.setInterval(kNewWidthDelayMs);
    connect(&m_newWidth, &QTimer::timeout, this, [this] {
        if (!m_text.isNull() && pageWidth() != m_roundWidth) {
            // A text not shown yet keeps the deadline it had from its arrival.
            if (m_ready)
                m_deadline.start(m_deadlineMs);
            startBuilds();
        }
    });
}

HelpContentView::~HelpContentView()
{
    abandonBuilds();
}

void HelpContentView::setContent(const QString &text, Qt::TextFormat format)
{
    m_text = text.isNull() ? QStringLiteral("") : text;
    m_format = format;
    m_ready = false;
    m_plainForGood = false;
    m_rendering = HelpDocument::Rendering::AsRequested;
    m_document.reset();
    forgetSelection();
    updateScrollBars();
    viewport()->update();
    // The width is that of the window's layout, also before it is first shown.
    window()->ensurePolished();
    if (!isVisible() && window()->layout())
        window()->layout()->activate();
    m_deadline.start(m_deadlineMs);
    startBuilds();
}

bool HelpContentView::isMarkup() const
{
    return m_format == Qt::RichText || m_format == Qt::MarkdownText ||
           (m_format == Qt::AutoText && Qt::mightBeRichText(m_text));
}

int HelpContentView::pageWidth() const
{
    int width = contentsRect().width() - viewportMargins().left() - viewportMargins().right();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width -= verticalScrollBar()->sizeHint().width();
    return qMax(1, width);
}

void HelpContentView::startBuilds()
{
    abandonBuilds();
    const quint64 round = ++m_round;
    ensurePolished();
    HelpBuild::Request request;
    request.text = m_text;
    request.format = m_format;
    request.font = font();
    request.margin = m_margin;
    request.width = pageWidth();
    m_roundWidth = request.width;
    const auto deliver = [this, round](HelpBuild::Form form) {
        return [this, round, form](std::shared_ptr<HelpDocument> document, HelpDocument::Rendering rendering) {
            delivered(round, form, document, rendering);
        };
    };
    if (!isMarkup()) {
        // Plain text is its own plain form.
        m_asRequested = HelpBuild::start(request, this, deliver(HelpBuild::Form::AsRequested), false);
        return;
    }
    if (!m_plainForGood)
        m_asRequested = HelpBuild::start(request, this, deliver(HelpBuild::Form::AsRequested), true);
    // Too many builds still busy elsewhere: this text goes plain at once.
    m_plainForGood = m_plainForGood || !m_asRequested;
    request.form = HelpBuild::Form::Fallback;
    m_fallback = HelpBuild::start(request, this, deliver(HelpBuild::Form::Fallback), false);
}

void HelpContentView::abandonBuilds()
{
    HelpBuild::abandon(m_asRequested);
    HelpBuild::abandon(m_fallback);
    m_asRequested.reset();
    m_fallback.reset();
    m_waitingFallback.reset();
}

void HelpContentView::delivered(quint64 round, HelpBuild::Form form, const std::shared_ptr<HelpDocument> &document,
                                HelpDocument::Rendering rendering)
{
    // A newer text or width replaced this one meanwhile.
    if (round != m_round)
        return;
    if (form == HelpBuild::Form::AsRequested) {
        m_asRequested.reset();
        if (m_plainForGood && isMarkup())
            return;
        HelpBuild::abandon(m_fallback);
        m_fallback.reset();
        m_waitingFallback.reset();
        showDocument(document, rendering);
        return;
    }
    m_fallback.reset();
    if (m_plainForGood) {
        showDocument(document, rendering);
    } else {
        m_waitingFallback = document;
        m_waitingFallbackRendering = rendering;
    }
}

void HelpContentView::deadlinePassed()
{
    if (!m_asRequested || !isMarkup())
        return;
    // Late: its plain form takes its place, now or as soon as it is built.
    HelpBuild::abandon(m_asRequested);
    m_asRequested.reset();
    m_plainForGood = true;
    if (m_waitingFallback)
        showDocument(std::exchange(m_waitingFallback, nullptr), m_waitingFallbackRendering);
}

void HelpContentView::showDocument(const std::shared_ptr<HelpDocument> &document, HelpDocument::Rendering rendering)
{
    const bool first = !m_ready;
    m_document = document;
    m_rendering = rendering;
    m_ready = true;
    forgetSelection();
    m_pressedAnchor.clear();
    updateScrollBars();
    viewport()->update();
    if (first)
        emit contentReady();
}

void HelpContentView::updateScrollBars()
{
    // Right to left, the bar's 0 shows the document's right end: a new range
    // keeps in sight the part that was. A new text so opens at the left end,
    // which holds the page and all its text (right-to-left lines start at the
    // page's right side); what is wider than the page (a picture, a table)
    // reaches out to the right of it.
    const int left = offset().x();
    const QSize page = viewport()->size();
    // Laid out already: this only reads its size.
    const QSize size = m_document ? m_document->documentLayout()->documentSize().toSize() : QSize();
    verticalScrollBar()->setRange(0, qMax(0, size.height() - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(fontMetrics().lineSpacing());
    QScrollBar *h = horizontalScrollBar();
    h->setRange(0, qMax(0, size.width() - page.width()));
    h->setPageStep(page.width());
    h->setSingleStep(fontMetrics().averageCharWidth() * 2);
    if (isRightToLeft())
        h->setValue(h->maximum() - left);
}

QPoint HelpContentView::offset() const
{
    const QScrollBar *h = horizontalScrollBar();
    return QPoint(isRightToLeft() ? h->maximum() - h->value() : h->value(), verticalScrollBar()->value());
}

QPointF HelpContentView::toDocument(const QPoint &viewportPos) const
{
    return QPointF(viewportPos + offset());
}

QString HelpContentView::anchorAt(const QPoint &viewportPos) const
{
    return m_document ? m_document->documentLayout()->anchorAt(toDocument(viewportPos)) : QString();
}

int HelpContentView::hitAt(const QPoint &viewportPos) const
{
    return m_document ? m_document->documentLayout()->hitTest(toDocument(viewportPos), Qt::FuzzyHit) : -1;
}

QRect HelpContentView::cursorRect(const QTextCursor &cursor) const
{
    if (!m_document || cursor.isNull() || cursor.document() != m_document.get())
        return QRect();
    const QTextBlock block = cursor.block();
    const QTextLayout *layout = block.layout();
    const int inBlock = cursor.position() - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
    if (!line.isValid())
        return QRect();
    const QPointF blockTopLeft = m_document->documentLayout()->blockBoundingRect(block).topLeft();
    const QPointF at = blockTopLeft + QPointF(line.cursorToX(inBlock), line.y());
    return QRectF(at, QSizeF(1, line.height())).toAlignedRect().translated(-offset());
}

QString HelpContentView::selectedText() const
{
    return HelpPlainText::ofSelection(m_selection);
}

void HelpContentView::copySelection(int mode) const
{
    // Pictures alone copy no text: what the clipboard held stays.
    const QString text = selectedText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text, QClipboard::Mode(mode));
}

void HelpContentView::forgetSelection()
{
    m_selection = QTextCursor();
    m_unitSelection = QTextCursor();
    m_doubleClicked = false;
    m_selecting = false;
}

void HelpContentView::selectAll()
{
    if (!m_document)
        return;
    m_selection = QTextCursor(m_document.get());
    m_selection.select(QTextCursor::Document);
    m_unitSelection = QTextCursor();
    viewport()->update();
}

void HelpContentView::paintEvent(QPaintEvent *event)
{
    if (!m_document)
        return;
    QPainter painter(viewport());
    const QPoint shift = offset();
    painter.translate(-shift);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(event->rect().translated(shift));
    context.palette = palette();
    if (m_selection.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = m_selection;
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    painter.setClipRect(context.clip);
    // Laid out already: this paints what is in sight.
    m_document->documentLayout()->draw(&painter, context);
}

void HelpContentView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    // The text keeps its layout meanwhile; a new one is built for the new
    // width, never laid out here.
    if (!m_text.isNull() && pageWidth() != m_roundWidth)
        m_newWidth.start();
}

void HelpContentView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange && !m_text.isNull()) {
        m_roundWidth = -1;
        m_newWidth.start();
    }
}

void HelpContentView::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(isRightToLeft() ? -dx : dx, dy);
}

void HelpContentView::mousePressEvent(QMouseEvent *event)
{
    if (!m_document || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const bool thirdClick = isTripleClick(event);
    m_doubleClicked = false;
    m_pressedAnchor.clear();
    m_pressPos = event->pos();
    m_selecting = true;
    const int at = hitAt(event->pos());
    if (thirdClick) {
        if (at >= 0)
            startSelection(at, QTextCursor::BlockUnderCursor);
    } else if (event->modifiers() & Qt::ShiftModifier) {
        // With nothing clicked yet the selection starts where the text does.
        if (m_selection.isNull())
            m_selection = QTextCursor(m_document.get());
        if (at >= 0)
            extendSelection(at);
    } else {
        m_pressedAnchor = anchorAt(event->pos());
        m_selection = QTextCursor(m_document.get());
        m_unitSelection = QTextCursor();
        if (at >= 0)
            m_selection.setPosition(at);
    }
    viewport()->update();
}

void HelpContentView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_document)
        return;
    if (m_selecting && (event->buttons() & Qt::LeftButton)) {
        if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        // Past the top or bottom edge the text comes along.
        if (event->pos().y() < 0)
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (event->pos().y() > viewport()->height())
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const int at = hitAt(event->pos());
        if (at >= 0) {
            const QTextCursor before = m_selection;
            extendSelection(at);
            if (m_selection.anchor() != before.anchor() || m_selection.position() != before.position())
                viewport()->update();
        }
        return;
    }
    if (anchorAt(event->pos()).isEmpty())
        viewport()->unsetCursor();
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void HelpContentView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_selecting) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_selecting = false;
    if (m_selection.hasSelection()) {
        copySelection(QClipboard::Selection);
    } else if (!m_pressedAnchor.isEmpty() && anchorAt(event->pos()) == m_pressedAnchor) {
        const QString link = m_pressedAnchor;
        m_pressedAnchor.clear();
        emit linkActivated(link);
        return;
    }
    m_pressedAnchor.clear();
}

void HelpContentView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_document || event->button() != Qt::LeftButton)
        return;
    m_doubleClicked = true;
    m_doubleClickTime = event->timestamp();
    m_doubleClickPos = event->pos();
    m_pressedAnchor.clear();
    const int at = hitAt(event->pos());
    if (at < 0)
        return;
    startSelection(at, QTextCursor::WordUnderCursor);
    // Held and dragged, the second click goes on selecting whole words.
    m_pressPos = event->pos();
    m_selecting = true;
    viewport()->update();
}

bool HelpContentView::isTripleClick(const QMouseEvent *event) const
{
    // The window system's clock, as for the double click: a busy GUI thread
    // that handles the third click late still sees it as quick.
    return m_doubleClicked && event->timestamp() - m_doubleClickTime < ulong(QApplication::doubleClickInterval()) &&
           (event->pos() - m_doubleClickPos).manhattanLength() < QApplication::startDragDistance();
}

QTextCursor HelpContentView::unitAt(int position, QTextCursor::SelectionType unit) const
{
    QTextCursor cursor(m_document.get());
    cursor.setPosition(position);
    if (unit != QTextCursor::BlockUnderCursor) {
        cursor.select(unit);
        return cursor;
    }
    // The paragraph and its end, so that it pastes as a line of its own; the
    // last one of a table cell or a frame without the step out of it.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const QTextBlock next = cursor.block().next();
    if (next.isValid()) {
        const QTextCursor after(next);
        const QTextTable *table = cursor.currentTable();
        if (after.currentFrame() == cursor.currentFrame() && (!table || table->cellAt(after) == table->cellAt(cursor)))
            cursor.setPosition(next.position(), QTextCursor::KeepAnchor);
    }
    return cursor;
}

void HelpContentView::startSelection(int position, QTextCursor::SelectionType unit)
{
    m_selection = unitAt(position, unit);
    m_unit = unit;
    m_unitSelection = m_selection;
}

void HelpContentView::extendSelection(int position)
{
    if (m_unitSelection.isNull()) {
        m_selection.setPosition(position, QTextCursor::KeepAnchor);
        return;
    }
    // The word or paragraph first selected stays whole, and the one reached
    // is taken whole, on whichever side of it the pointer is.
    const int start = m_unitSelection.selectionStart();
    const int end = m_unitSelection.selectionEnd();
    if (position >= start && position <= end) {
        m_selection = m_unitSelection;
        return;
    }
    const QTextCursor reached = unitAt(position, m_unit);
    if (position < start) {
        m_selection.setPosition(end);
        m_selection.setPosition(reached.hasSelection() ? reached.selectionStart() : position, QTextCursor::KeepAnchor);
    } else {
        m_selection.setPosition(start);
        m_selection.setPosition(reached.hasSelection() ? reached.selectionEnd() : position, QTextCursor::KeepAnchor);
    }
}

void HelpContentView::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        copySelection(QClipboard::Clipboard);
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::MoveToStartOfDocument || event->key() == Qt::Key_Home) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event == QKeySequence::MoveToEndOfDocument || event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void HelpContentView::contextMenuEvent(QContextMenuEvent *event)
{
    // Not modal: the view may go while the menu is open.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copy = menu->addAction(tr("Copy"), this, [this] { copySelection(QClipboard::Clipboard); });
    copy->setEnabled(m_selection.hasSelection());
    QAction *all = menu->addAction(tr("Select All"), this, [this] { selectAll(); });
    all->setEnabled(m_document != nullptr);
    menu->popup(event->globalPos());
}
