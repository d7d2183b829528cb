#pragma once

#include <QCoreApplication>
#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;
class QtVariantEditorFactory;
class QtVariantPropertyManager;
class QtTreePropertyBrowser;

// The frame every panel form repeats: a raised background frame holding the
// title and the panel's own header rows, the property tree area and the button
// row. Each panel's form builds it, then adds its own widgets; object names and
// "class" values are those the application style sheet selects on.
struct PanelForm
{
    Q_DECLARE_TR_FUNCTIONS(PanelForm)

public:
    enum Option {
        Plain = 0,
        WithDelete = 1,      // a delete button in the button row
        KeyRowInFrame = 2,   // the key row inside a frame under the title
        KeyRowUnderTitle = 4 // the key row right under the title
    };

    QVBoxLayout *verticalLayout_2 = nullptr; // the panel's own layout
    QFrame *bg = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *diyProperties = nullptr;
    QLayout *diyLayout = nullptr;
    QLabel *titleLbl = nullptr;
    QWidget *treeProperties = nullptr;
    QVBoxLayout *treeLayout = nullptr;
    QFrame *controlPanel = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *backButton = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *delBtn = nullptr;

    // The key row, when asked for.
    QFrame *frame = nullptr;
    QFrame *frame_16 = nullptr;
    QLabel *label_60 = nullptr;
    QLabel *icon = nullptr;
    QLabel *keyLbl = nullptr;
    QPushButton *editButton = nullptr;

    // Builds the frame on the panel. horizontalHeader gives diyProperties a
    // horizontal layout (the finger-print form) instead of a vertical one.
    void setupFrame(QWidget *panel, int options, bool horizontalHeader = false);
    // Sets the translated texts of the frame: the title in the panel's
    // context, the buttons shared by every panel in the frame's own.
    void retranslateFrame(QWidget *panel, const char *context, const char *title);
};

// Readies a tree for a panel: the factory registered for the manager, rows
// without value marked, no root decoration, twice the indentation, no header.
void setUpPropertyTree(QtVariantPropertyManager *manager, QtVariantEditorFactory *factory,
                       QtTreePropertyBrowser *browser);

// Re-applies style sheet rules after a widget's "class" property changed.
void repolish(QWidget *widget);
