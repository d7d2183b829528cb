/*
 * Typed properties keep their values in a hash inside their manager, and a factory makes the
 * widgets that edit them. A property object forwards reads and writes to its manager, which
 * converts and checks a value, stores it and then signals the change. Points and colours have
 * channel sub-properties, kept in step by setChannel (channel to parent) and syncChannels (parent
 * to channels); both store directly instead of calling setValue, so they cannot loop. Editors
 * write through the manager and are refreshed by its signals with their own signals blocked, which
 * ends the round trip.
 */
#include "qtvariantproperty.h"

#include "qtcoloreditor.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointF>
#include <QSpinBox>

#include <cfloat>
#include <climits>

namespace {

// Type ids of the two property kinds QVariant has no type for.
struct QtEnumPropertyType
{
};
struct QtGroupPropertyType
{
};

const char kEnumNames[] = "enumNames";

// The position in these lists is the channel index that channelOf and setChannel use, so
// reordering the names alone would put them on the wrong values. The marked context must stay that
// of the manager, whose tr() looks the colour names up.
const char *const kPointChannels[] = {"x", "y"};
const char *const kColorChannels[] = {
    QT_TRANSLATE_NOOP("QtVariantPropertyManager", "Red"), QT_TRANSLATE_NOOP("QtVariantPropertyManager", "Green"),
    QT_TRANSLATE_NOOP("QtVariantPropertyManager", "Blue"), QT_TRANSLATE_NOOP("QtVariantPropertyManager", "Alpha")};

QString numberText(double value)
{
    return QLocale().toString(value, 'f', 2);
}

int channelOf(const QColor &c, int channel)
{
    switch (channel) {
    case 0:
        return c.red();
    case 1:
        return c.green();
    case 2:
        return c.blue();
    default:
        return c.alpha();
    }
}

} // namespace

Q_DECLARE_METATYPE(QtEnumPropertyType)
Q_DECLARE_METATYPE(QtGroupPropertyType)

// QtProperty

QtProperty::QtProperty(QtVariantPropertyManager *manager)
    : m_manager(manager)
{}

// Detaches from both sides before the manager forgets the property, so followers hear of each lost
// link first and of the destruction last. The derived part is already gone here, so a listener may
// use the pointer only as a QtProperty.
QtProperty::~QtProperty()
{
    // Parents and children first, so that no row keeps a path through this one.
    const QList<QtProperty *> parents = m_parents;
    for (QtProperty *parent : parents)
        parent->removeSubProperty(this);
    const QList<QtProperty *> subs = m_subs;
    for (QtProperty *sub : subs)
        removeSubProperty(sub);
    // By now the channels of a point or colour have lost this parent, so when propertyDestroying
    // deletes them their destructors do not call back into this object.
    if (m_manager)
        m_manager->propertyDestroying(this);
}

void QtProperty::setPropertyName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    if (m_manager)
        emit m_manager->propertyChanged(this);
}

void QtProperty::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (m_manager)
        emit m_manager->propertyChanged(this);
}

bool QtProperty::isDescendant(const QtProperty *other) const
{
    for (const QtProperty *sub : m_subs) {
        if (sub == other || sub->isDescendant(other))
            return true;
    }
    return false;
}

// Refuses null, itself, a duplicate and a link that would close a cycle: with A holding B and B
// holding C, C.addSubProperty(A) stops because A already has C below it. That also keeps the
// recursion in isDescendant finite. A property may sit under several parents, and the parent's
// manager sends the signal even when the child belongs to another one.
void QtProperty::addSubProperty(QtProperty *property)
{
    if (!property || property == this || m_subs.contains(property) || property->isDescendant(this))
        return;
    // The former last child, taken before appending, tells views which row to insert behind; null
    // means the new row is the first.
    QtProperty *after = m_subs.isEmpty() ? nullptr : m_subs.last();
    m_subs.append(property);
    property->m_parents.append(this);
    if (m_manager)
        emit m_manager->propertyInserted(property, this, after);
}

void QtProperty::removeSubProperty(QtProperty *property)
{
    if (!m_subs.removeOne(property))
        return;
    property->m_parents.removeOne(this);
    if (m_manager)
        emit m_manager->propertyRemoved(property, this);
}

// QtVariantProperty

QVariant QtVariantProperty::value() const
{
    return propertyManager() ? propertyManager()->value(this) : QVariant();
}

void QtVariantProperty::setValue(const QVariant &value)
{
    if (propertyManager())
        propertyManager()->setValue(this, value);
}

QVariant QtVariantProperty::attributeValue(const QString &attribute) const
{
    return propertyManager() ? propertyManager()->attributeValue(this, attribute) : QVariant();
}

void QtVariantProperty::setAttribute(const QString &attribute, const QVariant &value)
{
    if (propertyManager())
        propertyManager()->setAttribute(this, attribute, value);
}

int QtVariantProperty::valueType() const
{
    return propertyManager() ? propertyManager()->valueType(this) : int(QVariant::Invalid);
}

int QtVariantProperty::propertyType() const
{
    return propertyManager() ? propertyManager()->propertyType(this) : int(QVariant::Invalid);
}

// QtVariantPropertyManager

QtVariantPropertyManager::QtVariantPropertyManager(QObject *parent)
    : QObject(parent)
{}

// Clearing in the body lets each dying property still find its entry in m_data and lets
// propertyDestroyed reach followers while this is still a complete manager.
QtVariantPropertyManager::~QtVariantPropertyManager()
{
    clear();
}

int QtVariantPropertyManager::enumTypeId()
{
    return qMetaTypeId<QtEnumPropertyType>();
}

int QtVariantPropertyManager::groupTypeId()
{
    return qMetaTypeId<QtGroupPropertyType>();
}

bool QtVariantPropertyManager::isPropertyTypeSupported(int propertyType)
{
    switch (propertyType) {
    case QVariant::Int:
    case QVariant::Double:
    case QVariant::Bool:
    case QVariant::String:
    case QVariant::PointF:
    case QVariant::Color:
        return true;
    default:
        return propertyType == enumTypeId() || propertyType == groupTypeId();
    }
}

int QtVariantPropertyManager::valueType(int propertyType)
{
    if (propertyType == enumTypeId())
        return QVariant::Int;
    if (propertyType == groupTypeId() || !isPropertyTypeSupported(propertyType))
        return QVariant::Invalid;
    return propertyType;
}

QtVariantProperty *QtVariantPropertyManager::addProperty(int propertyType, const QString &name)
{
    if (!isPropertyTypeSupported(propertyType))
        return nullptr;
    QtVariantProperty *p = createProperty(propertyType, name);
    if (propertyType == QVariant::PointF || propertyType == QVariant::Color) {
        const bool point = propertyType == QVariant::PointF;
        const int count = point ? 2 : 4;
        for (int i = 0; i < count; ++i) {
            QtVariantProperty *c =
                createProperty(point ? QVariant::Double : QVariant::Int,
                               point ? QString::fromLatin1(kPointChannels[i]) : tr(kColorChannels[i]));
            m_data[c].composite = p;
            m_data[c].channel = i;
            m_data[p].channels.append(c);
            p->addSubProperty(c);
        }
        // Gives the channels the parent's starting value. Black is opaque, so Alpha goes from 0 to
        // 255 and signals, while the other channels already match and stay silent.
        syncChannels(p);
    }
    return p;
}

// Stores the starting value in the type that later values are converted to. An enum starts at -1
// because it has no names yet, and a group keeps an invalid QVariant.
QtVariantProperty *QtVariantPropertyManager::createProperty(int type, const QString &name)
{
    auto *p = new QtVariantProperty(this);
    p->m_name = name;
    Data d;
    d.type = type;
    switch (type) {
    case QVariant::Int:
        d.value = 0;
        break;
    case QVariant::Double:
        d.value = 0.0;
        break;
    case QVariant::Bool:
        d.value = false;
        break;
    case QVariant::String:
        d.value = QString();
        break;
    case QVariant::PointF:
        d.value = QPointF();
        break;
    case QVariant::Color:
        d.value = QColor(0, 0, 0);
        break;
    default:
        if (type == enumTypeId())
            d.value = -1;
        break;
    }
    m_data.insert(p, d);
    return p;
}

QSet<QtProperty *> QtVariantPropertyManager::properties() const
{
    QSet<QtProperty *> set;
    for (auto it = m_data.cbegin(); it != m_data.cend(); ++it)
        set.insert(const_cast<QtProperty *>(it.key()));
    return set;
}

QtVariantProperty *QtVariantPropertyManager::variantProperty(const QtProperty *property) const
{
    // Every property this manager holds was made as a QtVariantProperty.
    return m_data.contains(property) ? static_cast<QtVariantProperty *>(const_cast<QtProperty *>(property)) : nullptr;
}

int QtVariantPropertyManager::propertyType(const QtProperty *property) const
{
    const auto it = m_data.constFind(property);
    return it == m_data.cend() ? int(QVariant::Invalid) : it->type;
}

int QtVariantPropertyManager::valueType(const QtProperty *property) const
{
    return valueType(propertyType(property));
}

QVariant QtVariantPropertyManager::value(const QtProperty *property) const
{
    const auto it = m_data.constFind(property);
    return it == m_data.cend() ? QVariant() : it->value;
}

// Opaque red gives "[255, 0, 0] (255)" and an enum gives the name at its index. The text is empty
// for a group, for an enum at -1 and for a property this manager does not hold.
QString QtVariantPropertyManager::valueText(const QtProperty *property) const
{
    const auto it = m_data.constFind(property);
    if (it == m_data.cend())
        return QString();
    const Data &d = *it;
    switch (d.type) {
    case QVariant::Int:
        return QString::number(d.value.toInt());
    case QVariant::Double:
        return numberText(d.value.toDouble());
    case QVariant::Bool:
        return d.value.toBool() ? tr("True") : tr("False");
    case QVariant::String:
        return d.value.toString();
    case QVariant::PointF: {
        const QPointF pt = d.value.toPointF();
        return QStringLiteral("(%1, %2)").arg(numberText(pt.x()), numberText(pt.y()));
    }
    case QVariant::Color: {
        const QColor c = d.value.value<QColor>();
        return QStringLiteral("[%1, %2, %3] (%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    }
    default:
        if (d.type == enumTypeId())
            return d.enumNames.value(d.value.toInt());
        return QString();
    }
}

QVariant QtVariantPropertyManager::attributeValue(const QtProperty *property, const QString &attribute) const
{
    const auto it = m_data.constFind(property);
    if (it == m_data.cend() || it->type != enumTypeId() || attribute != QLatin1String(kEnumNames))
        return QVariant();
    return it->enumNames;
}

// New names reset the index even when the old one would still fit. Going from three names at index
// 2 to two names stores 0 and sends both signals; from index 0 only propertyChanged is sent, which
// is what makes editors reload the list. Equal names leave the value alone.
void QtVariantPropertyManager::setAttribute(QtProperty *property, const QString &attribute, const QVariant &value)
{
    const auto it = m_data.find(property);
    if (it == m_data.end() || it->type != enumTypeId() || attribute != QLatin1String(kEnumNames))
        return;
    const QStringList names = value.toStringList();
    if (it->enumNames == names)
        return;
    it->enumNames = names;
    const int old = it->value.toInt();
    const int now = names.isEmpty() ? -1 : 0;
    it->value = now;
    emit propertyChanged(property);
    if (old != now)
        emit valueChanged(property, now);
}

bool QtVariantPropertyManager::isChannel(const QtProperty *property) const
{
    const auto it = m_data.constFind(property);
    return it != m_data.cend() && it->composite;
}

// A group takes no value. A channel stores its value, signals and then updates its parent, while
// any other property stores, lets its channels signal and then signals itself. Either way the
// channels are announced before the parent.
void QtVariantPropertyManager::setValue(QtProperty *property, const QVariant &value)
{
    const auto it = m_data.find(property);
    if (it == m_data.end())
        return;
    const int type = it->type;
    QVariant v;
    if (type == groupTypeId()) {
        return;
    } else if (type == enumTypeId()) {
        bool ok = false;
        const int index = value.toInt(&ok);
        // With three names 0 to 2 pass; -1 passes only while the list is empty. A text such as "2"
        // converts to an index, but the text of a name does not.
        if (!ok || index < -1 || index >= it->enumNames.size() || (index == -1 && !it->enumNames.isEmpty()))
            return;
        v = index;
    } else {
        v = value;
        if (!v.convert(type))
            return;
        // An invalid QColor already has the right type, so convert() lets it through; without this
        // test it would be stored and split into channel values.
        if (type == QVariant::Color && !v.value<QColor>().isValid())
            return;
    }
    if (it->composite) {
        // Among channels only the colour parts are Int, so 300 becomes 255 and -5 becomes 0. The x
        // and y of a point are Double and are not limited.
        if (type == QVariant::Int)
            v = qBound(0, v.toInt(), 255);
        if (it->value == v)
            return;
        it->value = v;
        emit valueChanged(property, v);
        setChannel(property, v);
        return;
    }
    if (it->value == v)
        return;
    it->value = v;
    syncChannels(property);
    emit valueChanged(property, v);
}

// A channel's new value becomes its parent's value; the parent then signals.
void QtVariantPropertyManager::setChannel(QtProperty *channel, const QVariant &value)
{
    const Data &c = m_data.value(channel);
    QtProperty *parent = c.composite;
    const auto pit = m_data.find(parent);
    if (pit == m_data.end())
        return;
    // Replaces one part and keeps the rest: y set to 5 turns (1, 2) into (1, 5). The result is
    // stored directly, since setValue would sync the channels again.
    QVariant composed;
    if (pit->type == QVariant::PointF) {
        QPointF pt = pit->value.toPointF();
        (c.channel == 0 ? pt.rx() : pt.ry()) = value.toDouble();
        composed = pt;
    } else {
        QColor col = pit->value.value<QColor>();
        const int n = value.toInt();
        switch (c.channel) {
        case 0:
            col.setRed(n);
            break;
        case 1:
            col.setGreen(n);
            break;
        case 2:
            col.setBlue(n);
            break;
        default:
            col.setAlpha(n);
            break;
        }
        composed = col;
    }
    if (pit->value == composed)
        return;
    pit->value = composed;
    emit valueChanged(parent, composed);
}

// Works on a copy of the entry because slots of valueChanged may change m_data during the loop; a
// channel deleted meanwhile is no longer found and is skipped. Only channels whose value differs
// are stored and signalled, so (1, 2) becoming (1, 5) signals y alone.
void QtVariantPropertyManager::syncChannels(QtProperty *property)
{
    const Data d = m_data.value(property);
    for (QtVariantProperty *c : d.channels) {
        const auto cit = m_data.find(c);
        if (cit == m_data.end())
            continue;
        QVariant v;
        if (d.type == QVariant::PointF)
            v = cit->channel == 0 ? d.value.toPointF().x() : d.value.toPointF().y();
        else
            v = channelOf(d.value.value<QColor>(), cit->channel);
        if (cit->value == v)
            continue;
        cit->value = v;
        emit valueChanged(c, v);
    }
}

// Called from ~QtProperty. It signals while the entry still exists, so listeners can still query
// type and value, and erases the entry before deleting the channels, whose own destructors come
// back here and change m_data.
void QtVariantPropertyManager::propertyDestroying(QtProperty *property)
{
    const auto it = m_data.find(property);
    if (it == m_data.end())
        return;
    emit propertyDestroyed(property);
    const QList<QtVariantProperty *> channels = it->channels;
    QtProperty *composite = it->composite;
    m_data.erase(it);
    if (composite) {
        const auto pit = m_data.find(composite);
        if (pit != m_data.end())
            pit->channels.removeOne(static_cast<QtVariantProperty *>(property));
    }
    // The x/y and colour-channel rows exist only for their parent.
    for (QtVariantProperty *c : channels) {
        if (m_data.contains(c))
            delete c;
    }
}

// Searches anew after each delete, since deleting a colour also removes its four channels and
// leaves old iterators unusable.
void QtVariantPropertyManager::clear()
{
    while (!m_data.isEmpty()) {
        // Parents first, so that their channels go with them.
        QtProperty *victim = nullptr;
        for (auto it = m_data.cbegin(); it != m_data.cend(); ++it) {
            if (!it->composite) {
                victim = const_cast<QtProperty *>(it.key());
                break;
            }
        }
        // Reached when only channels are left; deleting one still shrinks the hash, so the loop
        // ends.
        if (!victim)
            victim = const_cast<QtProperty *>(m_data.cbegin().key());
        delete victim;
    }
}

// QtVariantEditorFactory

QtVariantEditorFactory::QtVariantEditorFactory(QObject *parent)
    : QObject(parent)
{}

// Editors may outlive the factory and must not call forgetEditor once its hashes are gone. Their
// writes go on, because those connections have the editor itself as context.
QtVariantEditorFactory::~QtVariantEditorFactory()
{
    // Editors belong to the view that asked for them; they only stop following.
    const QList<QObject *> editors = m_editorProperty.keys();
    for (QObject *e : editors)
        disconnect(e, nullptr, this, nullptr);
}

// Registers a manager once, as a second set of connections would refresh each editor twice. The
// destroyed handler uses the pointer just as a key, because the manager part of the object is gone
// by then.
void QtVariantEditorFactory::addPropertyManager(QtVariantPropertyManager *manager)
{
    if (!manager || m_managers.contains(manager))
        return;
    m_managers.insert(manager);
    connect(manager, &QtVariantPropertyManager::valueChanged, this, &QtVariantEditorFactory::onValueChanged);
    connect(manager, &QtVariantPropertyManager::propertyChanged, this, &QtVariantEditorFactory::onPropertyChanged);
    connect(manager, &QtVariantPropertyManager::propertyDestroyed, this, [this](QtProperty *p) {
        const QList<QWidget *> editors = m_editors.values(p);
        for (QWidget *e : editors)
            m_editorProperty.remove(e);
        m_editors.remove(p);
    });
    connect(manager, &QObject::destroyed, this, [this, manager]() { m_managers.remove(manager); });
}

void QtVariantEditorFactory::removePropertyManager(QtVariantPropertyManager *manager)
{
    if (!m_managers.remove(manager))
        return;
    disconnect(manager, nullptr, this, nullptr);
}

QWidget *QtVariantEditorFactory::createEditor(QtProperty *property, QWidget *parent)
{
    QtVariantPropertyManager *manager = property ? property->propertyManager() : nullptr;
    if (!manager || !m_managers.contains(manager) || !manager->hasProperty(property))
        return nullptr;
    const int type = manager->propertyType(property);
    QPointer<QtVariantPropertyManager> guard(manager);
    // Editors write through the manager only while it still holds the property:
    // a row may be deleted while its editor waits for deferred deletion.
    const auto write = [guard, property](const QVariant &v) {
        if (guard && guard->hasProperty(property))
            guard->setValue(property, v);
    };

    QWidget *editor = nullptr;
    if (type == QVariant::Int) {
        auto *spin = new QSpinBox(parent);
        // The range must be set before updateEditor puts the value in, or the spin box would clamp
        // it to its default range of 0 to 99.
        if (manager->isChannel(property))
            spin->setRange(0, 255);
        else
            spin->setRange(INT_MIN, INT_MAX);
        // Without keyboard tracking, typing 250 writes once on Enter or loss of focus instead of
        // writing 2, 25 and 250.
        spin->setKeyboardTracking(false);
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), spin, [write](int v) { write(v); });
        editor = spin;
    } else if (type == QVariant::Double) {
        auto *spin = new QDoubleSpinBox(parent);
        spin->setRange(-DBL_MAX, DBL_MAX);
        // Matches the two decimals of numberText. The box rounds what it holds, so 1.234 shows as
        // 1.23, but the property keeps 1.234 until the user changes the box.
        spin->setDecimals(2);
        spin->setSingleStep(1.0);
        spin->setKeyboardTracking(false);
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), spin, [write](double v) { write(v); });
        editor = spin;
    } else if (type == QVariant::String) {
        auto *edit = new QLineEdit(parent);
        connect(edit, &QLineEdit::textEdited, edit, [write](const QString &t) { write(t); });
        editor = edit;
    } else if (type == QtVariantPropertyManager::enumTypeId()) {
        auto *combo = new QComboBox(parent);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo, [write](int i) {
            if (i >= 0)
                write(i);
        });
        editor = combo;
    } else if (type == QVariant::Color) {
        auto *button = new QtColorEditor(parent);
        connect(button, &QtColorEditor::colorPicked, button, [write](const QColor &c) { write(c); });
        editor = button;
    }
    if (!editor)
        return nullptr;
    updateEditor(editor, manager, property);
    m_editors.insert(property, editor);
    m_editorProperty.insert(editor, property);
    connect(editor, &QObject::destroyed, this, &QtVariantEditorFactory::forgetEditor);
    return editor;
}

// Runs when the widget part of the editor is already destroyed, so the pointer is a key and
// nothing more. The removal names both property and editor, because other editors of the same
// property must stay registered.
void QtVariantEditorFactory::forgetEditor(QObject *editor)
{
    const auto it = m_editorProperty.find(editor);
    if (it == m_editorProperty.end())
        return;
    m_editors.remove(it.value(), static_cast<QWidget *>(editor));
    m_editorProperty.erase(it);
}

void QtVariantEditorFactory::updateEditor(QWidget *editor, QtVariantPropertyManager *manager, QtProperty *property)
{
    // Filling a spin box would otherwise write its value back and replace a stored 1.234 by the
    // rounded 1.23.
    const QSignalBlocker blocker(editor);
    const QVariant v = manager->value(property);
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        spin->setValue(v.toInt());
    } else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(editor)) {
        dspin->setValue(v.toDouble());
    } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // Typing comes back here through valueChanged; setting an equal text would throw the
        // cursor to the end after each key typed in the middle of a word.
        if (edit->text() != v.toString())
            edit->setText(v.toString());
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const QStringList names = manager->attributeValue(property, QLatin1String(kEnumNames)).toStringList();
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown.append(combo->itemText(i));
        // Rebuilt only when the names differ, so choosing an entry does not empty the list it was
        // chosen from. An index of -1 then shows no selection.
        if (shown != names) {
            combo->clear();
            combo->addItems(names);
        }
        combo->setCurrentIndex(v.toInt());
    } else if (auto *button = qobject_cast<QtColorEditor *>(editor)) {
        button->setColor(v.value<QColor>());
    }
}

void QtVariantEditorFactory::onValueChanged(QtProperty *property, const QVariant &)
{
    auto *manager = qobject_cast<QtVariantPropertyManager *>(sender());
    if (!manager)
        return;
    const QList<QWidget *> editors = m_editors.values(property);
    for (QWidget *e : editors)
        updateEditor(e, manager, property);
}

// sender() still gives the manager in this nested call, as the slot runs inside that manager's
// signal. This path refreshes a combo box whose names change while its index does not.
void QtVariantEditorFactory::onPropertyChanged(QtProperty *property)
{
    onValueChanged(property, QVariant());
}
