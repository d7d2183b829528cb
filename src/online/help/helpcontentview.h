#pragma once

#include "online/help/helpbuild.h"
#include "online/help/helpdocument.h"

#include <QAbstractScrollArea>
#include <QString>
#include <QTextCursor>
#include <QTimer>

#include <memory>

// Shows text from the web service: selectable, scrolling, links reported by
// linkActivated and never followed by the view itself.
//
// The GUI thread does no text work here. Each text is parsed and laid out, at
// the width the view has for it, on a thread of its own (HelpBuild); the view
// only paints the finished document, so showing, scrolling and painting it
// cost what the few lines in sight cost. Its plain form is built beside it: a
// text that is not ready within the deadline is replaced by that, and what
// comes later is dropped. A new width has the text built again beside the
// one shown, which stays until the new one is ready. Deleting the view, or
// giving it a new text, abandons what is being built and never waits for it.
class HelpContentView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // From a text's arrival to its plain form taking its place: the plain form
    // is then in sight within a second.
    static constexpr int kDefaultDeadlineMs = 800;

    explicit HelpContentView(QWidget *parent = nullptr);
    ~HelpContentView() override;

    void setContent(const QString &text, Qt::TextFormat format);
    // Space around the page inside the view (16 px unless set), for the next setContent.
    void setPageMargin(int margin) { m_margin = margin; }
    // For the next setContent; tests give their own.
    void setDeadline(int ms) { m_deadlineMs = ms; }

    // The text and format last given, as given.
    QString text() const { return m_text; }
    Qt::TextFormat textFormat() const { return m_format; }
    // The last text given is shown (not still being built).
    bool isReady() const { return m_ready; }
    // How it came out, once ready: as asked, or as plain text because it
    // passed a limit or its deadline.
    HelpDocument::Rendering rendering() const { return m_rendering; }
    // The document shown, laid out for this view; null until one is ready.
    HelpDocument *document() const { return m_document.get(); }
    // The width the document is laid out at: the view's, less room for a
    // vertical scroll bar whether one shows or not.
    int pageWidth() const;

    // Where the cursor's position is shown, in the viewport's coordinates.
    QRect cursorRect(const QTextCursor &cursor) const;
    // The text selected by mouse or by Select All. The mouse selects as in a
    // text browser: a drag, a double click a word, a triple click a paragraph;
    // Shift with a click or a drag extends the selection from its anchor, by
    // whole words or paragraphs when a double or triple click made it. As the
    // reader sees it (HelpPlainText): what Ctrl+C, the menu's Copy and the
    // primary selection give.
    QString selectedText() const;

signals:
    // An activated link, as its text.
    void linkActivated(const QString &link);
    // The last text given is shown.
    void contentReady();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool isMarkup() const;
    void startBuilds();
    void abandonBuilds();
    void delivered(quint64 round, HelpBuild::Form form, const std::shared_ptr<HelpDocument> &document,
                   HelpDocument::Rendering rendering);
    void deadlinePassed();
    void showDocument(const std::shared_ptr<HelpDocument> &document, HelpDocument::Rendering rendering);
    void updateScrollBars();
    QPoint offset() const;
    QPointF toDocument(const QPoint &viewportPos) const;
    QString anchorAt(const QPoint &viewportPos) const;
    int hitAt(const QPoint &viewportPos) const;
    QTextCursor unitAt(int position, QTextCursor::SelectionType unit) const;
    void startSelection(int position, QTextCursor::SelectionType unit);
    void extendSelection(int position);
    bool isTripleClick(const QMouseEvent *event) const;
    void copySelection(int mode) const;
    void forgetSelection();
    void selectAll();

    QString m_text;
    Qt::TextFormat m_format = Qt::PlainText;
    HelpDocument::Rendering m_rendering = HelpDocument::Rendering::AsRequested;
    int m_margin = 16;
    int m_deadlineMs = kDefaultDeadlineMs;
    bool m_ready = true;
    // The deadline passed once: the plain form stands for this text.
    bool m_plainForGood = false;

    // Builds of one text at one width.
    quint64 m_round = 0;
    int m_roundWidth = -1;
    std::shared_ptr<HelpBuild::Ticket> m_asRequested;
    std::shared_ptr<HelpBuild::Ticket> m_fallback;
    std::shared_ptr<HelpDocument> m_waitingFallback;
    HelpDocument::Rendering m_waitingFallbackRendering = HelpDocument::Rendering::PlainText;
    QTimer m_deadline;
    QTimer m_newWidth;

    std::shared_ptr<HelpDocument> m_document;
    QTextCursor m_selection;
    QString m_pressedAnchor;
    QPoint m_pressPos;
    bool m_selecting = false;
    // What a double or triple click selected: a selection extended from it
    // keeps it whole and grows by its unit (WordUnderCursor or
    // BlockUnderCursor); null after a plain click.
    QTextCursor m_unitSelection;
    QTextCursor::SelectionType m_unit = QTextCursor::WordUnderCursor;
    // The last double click, in the window system's time: a press soon after
    // it and near it is the third click.
    bool m_doubleClicked = false;
    ulong m_doubleClickTime = 0;
    QPoint m_doubleClickPos;
};
