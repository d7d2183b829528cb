/*
 * Edits sampling points as groups of rows and turns them back into finger-print data on Save. A
 * flag fixed at construction picks the mode: with a tap position the data comes from and returns
 * to the candidate record, without one it comes from the scene passed in and returns to the scene
 * looked up by id. Each SamplingPoint record ties one group's properties to its item in the tree;
 * fill writes points into these records and collectPoints reads them back, leaving out incomplete
 * ones. Deleting a point goes through the same pair to rebuild the whole tree.
 */
#include "fingerprintpropertysetting.h"

#include "foundation/widgets/messageboxes.h"
#include "panelform.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Ui {

class FingerPrintPropertySetting : public PanelForm
{
    // This class has no Q_OBJECT, so the macro supplies tr() with the panel's own translation
    // context.
    Q_DECLARE_TR_FUNCTIONS(FingerPrintPropertySetting)

public:
    QPushButton *delButton = nullptr;
    QPushButton *addButton = nullptr;

    void setupUi(QWidget *panel)
    {
        panel->setObjectName("FingerPrintPropertySetting");
        setupFrame(panel, Plain, true);
        delButton = new QPushButton(diyProperties);
        delButton->setObjectName("delButton");
        delButton->setFixedSize(24, 24);
        delButton->setStyleSheet("image:url(:/assets/images/clear.png);");
        addButton = new QPushButton(diyProperties);
        addButton->setObjectName("addButton");
        addButton->setFixedSize(24, 24);
        addButton->setStyleSheet("image:url(:/assets/images/add.png);");
        diyLayout->addWidget(delButton);
        diyLayout->addWidget(addButton);
        retranslateUi(panel);
        // Runs last, because it finds addButton and delButton by object name to connect their
        // clicked slots; renaming either object breaks its connection.
        QMetaObject::connectSlotsByName(panel);
    }
    void retranslateUi(QWidget *panel)
    {
        retranslateFrame(panel, "FingerPrintPropertySetting",
                         QT_TRANSLATE_NOOP("FingerPrintPropertySetting", "Finger print"));
        delButton->setToolTip(tr("Delete the selected position"));
        addButton->setToolTip(tr("Add new position"));
    }
};

} // namespace Ui

namespace {

// Alpha 0 makes the text #00ffffff, nine characters, so isOpaqueText rejects it and the pair is
// left out until a colour is picked.
const QColor kUnsetColor(255, 255, 255, 0);
const QColor kDefaultOffset(16, 16, 16);

// Takes fractions, both edges included. The placeholder -1 in a position row becomes -0.01 here
// and fails, which marks a point not yet placed.
bool onScreen(double v)
{
    return v >= 0.0 && v <= 1.0;
}

// An opaque colour's text has seven characters (#rrggbb); a transparent one has
// nine (#aarrggbb) and marks a colour that was never set.
bool isOpaqueText(const QString &text)
{
    return text.size() < 8;
}

} // namespace

FingerPrintPropertySetting::FingerPrintPropertySetting(QWidget *parent, bool withTapPosition)
    : PropertySetting(parent)
    , ui(new Ui::FingerPrintPropertySetting)
    , m_withTapPosition(withTapPosition)
{
    ui->setupUi(this);
    m_factory.addPropertyManager(&m_manager);
    m_browser.setFactoryForManager(&m_manager, &m_factory);
    m_browser.setPropertiesWithoutValueMarked(true);
    m_browser.setRootIsDecorated(false);
    if (m_withTapPosition)
        createTapPosition();
    addSamplingPoint(1);
    m_browser.setIndentation(m_browser.indentation() * 2);
    ui->treeLayout->addWidget(&m_browser);
    m_browser.setHeaderVisible(false);
    m_browser.show();
}

FingerPrintPropertySetting::~FingerPrintPropertySetting()
{
    // Frees only the records; the properties they point to belong to m_manager.
    qDeleteAll(m_samplingPoints);
    delete ui;
}

void FingerPrintPropertySetting::createTapPosition()
{
    m_tapPosition = m_manager.addProperty(QVariant::PointF, tr("Tap position % (Ctrl + P)"));
    m_description = m_manager.addProperty(QVariant::String, tr("Description"));
    m_tapPosition->addSubProperty(m_description);
    m_tapPosition->setValue(QPointF(-1, -1));
    m_description->setValue(QString());
    m_browser.addProperty(m_tapPosition);
}

// The tenth point is labelled 0 to fit the digit in the shortcuts: with nine records, -1 gives 10
// and so label 0. Passing 0 directly yields the same label.
void FingerPrintPropertySetting::addSamplingPoint(int number)
{
    if (number == -1)
        number = m_samplingPoints.size() + 1;
    const int label = number == 10 ? 0 : number;

    auto *record = new SamplingPoint;
    record->number = label;
    record->group = m_manager.addProperty(QtVariantPropertyManager::groupTypeId(),
                                          tr("Sampling point %1 (Ctrl + Alt + %1 or Ctrl + %1)").arg(label));
    record->point = m_manager.addProperty(QVariant::PointF, tr("Point %"));
    record->point->setValue(QPointF(-1, -1));
    record->color1 = m_manager.addProperty(QVariant::Color, tr("Color 1"));
    record->color1->setValue(kUnsetColor);
    record->offset1 = m_manager.addProperty(QVariant::Color, tr("Offset 1"));
    record->offset1->setValue(kDefaultOffset);
    record->color2 = m_manager.addProperty(QVariant::Color, tr("Color 2"));
    record->color2->setValue(kUnsetColor);
    record->offset2 = m_manager.addProperty(QVariant::Color, tr("Offset 2"));
    record->offset2->setValue(kDefaultOffset);
    for (QtVariantProperty *p : {record->point, record->color1, record->offset1, record->color2, record->offset2})
        record->group->addSubProperty(p);
    record->browserItem = m_browser.addProperty(record->group);
    const QList<QtBrowserItem *> children = record->browserItem->children();
    for (QtBrowserItem *child : children)
        m_browser.setExpanded(child, false);
    m_samplingPoints.append(record);
}

void FingerPrintPropertySetting::setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::PosInfo *candidate)
{
    m_keyMap = keyMap;
    m_candidate = candidate;
    m_scense = scense;
    if (m_withTapPosition) {
        if (!m_candidate) {
            qWarning() << "FingerPrintPropertySetting::setData no candidate";
            return;
        }
        m_tapPosition->setValue(QPointF(m_candidate->pos_x * 100, m_candidate->pos_y * 100));
        m_description->setValue(m_candidate->memo);
        fill(m_candidate->finger_print);
    } else {
        fill(m_scense.finger_print_points);
    }
}

// Adds records until there are enough but removes none, so an empty list leaves the existing rows
// as they are. Three points on a fresh panel, which has one record, add numbers 2 and 3. Colours
// past the second are not shown, and a missing one leaves its rows unchanged.
void FingerPrintPropertySetting::fill(const QVector<KeyMapObj::FingerPrintPoint> &points)
{
    while (m_samplingPoints.size() < points.size())
        addSamplingPoint(-1);
    for (int i = 0; i < points.size(); ++i) {
        const KeyMapObj::FingerPrintPoint &p = points.at(i);
        SamplingPoint *record = m_samplingPoints.at(i);
        record->point->setValue(QPointF(p.pos_x * 100, p.pos_y * 100));
        if (p.colors.size() >= 1) {
            record->color1->setValue(p.colors.at(0).color);
            record->offset1->setValue(p.colors.at(0).offset);
        }
        if (p.colors.size() >= 2) {
            record->color2->setValue(p.colors.at(1).color);
            record->offset2->setValue(p.colors.at(1).offset);
        }
    }
}

QVector<KeyMapObj::FingerPrintPoint> FingerPrintPropertySetting::collectPoints() const
{
    QVector<KeyMapObj::FingerPrintPoint> points;
    for (const SamplingPoint *record : m_samplingPoints) {
        const QPointF p = record->point->value().toPointF() / 100;
        // A record's number is not stored, so if the second of three records is skipped, the third
        // comes back as number 2 on the next load.
        if (!onScreen(p.x()) || !onScreen(p.y()))
            continue;
        const QString c1 = record->color1->value().toString();
        const QString o1 = record->offset1->value().toString();
        const QString c2 = record->color2->value().toString();
        const QString o2 = record->offset2->value().toString();
        KeyMapObj::FingerPrintPoint point;
        point.id = -1;
        point.pos_x = p.x();
        point.pos_y = p.y();
        if (isOpaqueText(c1) && isOpaqueText(o1))
            point.colors.append({c1, o1});
        // With only the second pair set, it becomes entry 0 of colors, and fill later shows it as
        // Color 1.
        if (isOpaqueText(c2) && isOpaqueText(o2))
            point.colors.append({c2, o2});
        if (!point.colors.isEmpty())
            points.append(point);
    }
    return points;
}

void FingerPrintPropertySetting::on_addButton_clicked()
{
    const int n = m_samplingPoints.size();
    // Counts of 1 to 8 add labels 2 to 9, a count of 9 adds the tenth as 0, and from ten on only
    // the message appears.
    if (n <= 8) {
        addSamplingPoint(n + 1);
    } else if (n == 9) {
        addSamplingPoint(0);
    } else {
        MessageBoxes::tell(tr("Positions is full."));
    }
}

void FingerPrintPropertySetting::on_saveButton_clicked()
{
    const QVector<KeyMapObj::FingerPrintPoint> points = collectPoints();
    if (m_withTapPosition) {
        if (!m_candidate) {
            emit settingClose();
            return;
        }
        const QPointF tap = m_tapPosition->value().toPointF() / 100;
        m_candidate->finger_print = points;
        m_candidate->pos_x = tap.x();
        m_candidate->pos_y = tap.y();
        m_candidate->memo = m_description->value().toString();
        emit settingSaved();
        return;
    }
    // Only the points are written, into the scene as it is now: anything else of
    // the scene may have been edited while the panel was open.
    KeyMapObj::Scense *scense = m_keyMap ? m_keyMap->getScenseById(m_scense.id) : nullptr;
    if (!scense) {
        qWarning() << "FingerPrintPropertySetting::on_saveButton_clicked scene gone" << m_scense.id;
        emit settingClose();
        return;
    }
    scense->finger_print_points = points;
    // Keeps the panel's own copy in step with what was written.
    m_scense.finger_print_points = points;
    emit settingSaved();
}

void FingerPrintPropertySetting::on_backButton_clicked()
{
    emit settingClose();
}

// Frees the records only. Their properties and tree rows stay, so the caller has to clear the
// browser and the manager afterwards.
void FingerPrintPropertySetting::dropPoints()
{
    qDeleteAll(m_samplingPoints);
    m_samplingPoints.clear();
}

void FingerPrintPropertySetting::on_delButton_clicked()
{
    QtBrowserItem *item = m_browser.currentItem();
    if (!item)
        return;
    // Turns a selected property row into its group. A description row climbs to the tap position,
    // which matches no record, so the loop below finds no index and nothing is deleted.
    if (item->parent())
        item = item->parent();
    int index = -1;
    for (int i = 0; i < m_samplingPoints.size(); ++i) {
        if (m_samplingPoints.at(i)->browserItem == item)
            index = i;
    }
    if (index < 0)
        return;
    // Taken out before collectPoints runs, or the deleted point would be among those kept.
    delete m_samplingPoints.takeAt(index);
    qDebug() << "FingerPrintPropertySetting::on_delButton_clicked deleted";

    QPointF tap;
    QString description;
    // Read out now, since clearing the manager destroys these properties.
    if (m_withTapPosition) {
        tap = m_tapPosition->value().toPointF();
        description = m_description->value().toString();
    }
    // Records that collectPoints skips, such as a placed point without a colour, vanish in the
    // rebuild too.
    const QVector<KeyMapObj::FingerPrintPoint> kept = collectPoints();

    // Rebuilt from scratch so that the remaining points are numbered 1, 2, 3 ...
    dropPoints();
    m_browser.clear();
    m_manager.clear();
    // The manager has destroyed both, so pointers obtained earlier from the accessors are invalid
    // and must be fetched again.
    m_tapPosition = nullptr;
    m_description = nullptr;
    if (m_withTapPosition)
        createTapPosition();
    // Leaves one blank point when nothing was kept; otherwise fill writes the first kept point
    // into it.
    addSamplingPoint(1);
    if (m_withTapPosition) {
        m_tapPosition->setValue(tap);
        m_description->setValue(description);
    }
    fill(kept);
}
