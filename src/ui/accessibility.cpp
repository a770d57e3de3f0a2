#include "accessibility.h"

#include "app_dialog.h"
#include "big_button.h"
#include "link_label.h"
#include "page_header.h"
#include "round_avatar.h"
#include "select_box.h"
#include "select_popup.h"
#include "styled_label.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QVariant>

namespace lumivo::ui {

namespace {

const char *const kRole = "lumivoAccessibleRole";
const char *const kClosed = "lumivoAccessibleClosed";
const char *const kValue = "lumivoAccessibleValue";
const char *const kCurrent = "lumivoAccessibleCurrent";
const char *const kMaximum = "lumivoAccessibleMaximum";

// The role of a control this interface describes; nullopt for a widget it leaves to Qt.
std::optional<QAccessible::Role> roleOf(const QWidget *widget)
{
    const QVariant given = widget->property(kRole);
    if (given.isValid())
        return QAccessible::Role(given.toInt());
    if (qobject_cast<const SelectBox *>(widget))
        return QAccessible::ComboBox;
    if (qobject_cast<const LinkLabel *>(widget))
        return QAccessible::Link;
    if (qobject_cast<const StyledLabel *>(widget) || qobject_cast<const TitlePlaque *>(widget))
        return QAccessible::StaticText;
    if (const auto *avatar = qobject_cast<const RoundAvatar *>(widget))
        return avatar->isClickable() ? QAccessible::Button : QAccessible::Graphic;
    if (qobject_cast<const AppDialog *>(widget))
        return QAccessible::Dialog;
    // Every painted button of the program (tiles, rungs, icon buttons among them).
    if (qobject_cast<const QAbstractButton *>(widget)
        && QLatin1String(widget->metaObject()->className()).startsWith(QLatin1String("lumivo::")))
        return QAccessible::Button;
    return std::nullopt;
}

// A label as it is read: without the markup some texts carry (<email>…</email>), and with
// the first letter upper-cased, as the button styles show "yes" and "no".
QString spoken(const QString &text)
{
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    QString plain = QString(text).remove(markup).simplified();
    if (!plain.isEmpty())
        plain[0] = plain.at(0).toUpper();
    return plain;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#define LUMIVO_VALUE_IN_NAME
// Screen readers on Linux read a combo box's choice from its name (as Qt's own combo box has
// it there), so the name says both what it sets and what is chosen. A list painted without
// items of its own (the home language list) is read the same way: the language the keys are on.
bool readsValueInName(std::optional<QAccessible::Role> role)
{
    return role == QAccessible::ComboBox || role == QAccessible::List;
}
#endif

QString shownText(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *label = qobject_cast<const StyledLabel *>(widget))
        return label->text();
    if (const auto *plaque = qobject_cast<const TitlePlaque *>(widget))
        return plaque->title();
    return {};
}

QString valueText(const QWidget *widget)
{
    const QString given = widget->property(kValue).toString();
    if (!given.isEmpty())
        return given;
    if (const auto *select = qobject_cast<const SelectBox *>(widget)) {
        // While its list is open, the option the keys are on.
        const int at
            = select->isPopupOpen() ? select->popup()->highlighted() : select->currentIndex();
        return at >= 0 && at < select->options().size() ? select->options().at(at).label
                                                        : QString();
    }
    if (const auto *button = qobject_cast<const BigButton *>(widget)) {
        if (button->isBusy() && button->progress())
            return QStringLiteral("%1%").arg(*button->progress());
    }
    return {};
}

bool isBusy(const QWidget *widget)
{
    const auto *busy = dynamic_cast<const BusyControl *>(widget);
    return busy && busy->isBusy();
}

QString nameOf(const QWidget *widget)
{
    const std::optional<QAccessible::Role> role = roleOf(widget);
    QString name
        = spoken(widget->accessibleName().isEmpty() ? shownText(widget) : widget->accessibleName());
    // A bar without a label of its own is named by what it shows.
    if (name.isEmpty() && role == QAccessible::ProgressBar)
        return valueText(widget);
    // A row made of labels (a help question) is named by them, as they read.
    if (name.isEmpty() && role == QAccessible::Button) {
        QStringList labels;
        for (const StyledLabel *label : widget->findChildren<StyledLabel *>()) {
            if (label->isVisibleTo(widget) && !label->text().isEmpty())
                labels.append(spoken(label->text()));
        }
        name = labels.join(QLatin1Char(' '));
    }
#ifdef LUMIVO_VALUE_IN_NAME
    if (readsValueInName(role) && !valueText(widget).isEmpty())
        return name.isEmpty() ? valueText(widget) : name + QStringLiteral(": ") + valueText(widget);
#endif
    return name;
}

class ControlInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ControlInterface(QWidget *widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        return roleOf(widget()).value_or(QAccessible::Client);
    }

    QString text(QAccessible::Text kind) const override
    {
        const QWidget *w = widget();
        switch (kind) {
        case QAccessible::Name:
            return nameOf(w);
        case QAccessible::Description: {
            const QString closed = w->property(kClosed).toString();
            QStringList parts{closed.isEmpty() ? w->accessibleDescription() : closed};
            // A button has no value of its own to screen readers: its value (a practice
            // bar) is read as part of its description.
            if (role() == QAccessible::Button)
                parts.append(valueText(w));
            parts.removeAll(QString());
            return parts.join(QStringLiteral(". "));
        }
        case QAccessible::Value:
            return valueText(w);
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A label with nothing to say (a name not yet known) is not read at all.
        if (role() == QAccessible::StaticText && text(QAccessible::Name).isEmpty())
            s.invisible = true;
        if (isAccessibleClosed(widget()))
            s.disabled = true;
        if (isBusy(widget()))
            s.busy = true;
        if (const auto *select = qobject_cast<const SelectBox *>(widget())) {
            s.hasPopup = true;
            s.expandable = true;
            s.expanded = select->isPopupOpen();
            s.collapsed = !s.expanded;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && widget()->property(kMaximum).isValid())
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (!widget()->isEnabled() || isAccessibleClosed(widget()))
            return names;
        switch (role()) {
        case QAccessible::Button:
        case QAccessible::Link:
            names.prepend(pressAction());
            break;
        case QAccessible::ComboBox:
            names.prepend(showMenuAction());
            break;
        default:
            break;
        }
        return names;
    }

    void doAction(const QString &name) override
    {
        if ((name != pressAction() && name != showMenuAction()) || !actionNames().contains(name)) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(widget())) {
            button->click();
            return;
        }
        // The other controls activate on Enter, as from the keyboard.
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent enter(type, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(widget(), &enter);
        }
    }

    // The numbers of a progress bar; it is read, not set.
    QVariant currentValue() const override { return widget()->property(kCurrent); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return widget()->property(kMaximum); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }
};

QAccessibleInterface *controlFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && roleOf(widget) ? new ControlInterface(widget) : nullptr;
}

// A control first described before it had its role keeps the interface Qt made for it;
// dropping that makes the next query ask the factory again.
void forgetStockInterface(QWidget *control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (iface && !dynamic_cast<ControlInterface *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void announce(QWidget *control, QAccessible::Event event)
{
    QAccessibleEvent changed(control, event);
    QAccessible::updateAccessibility(&changed);
}

} // namespace

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setAccessibleRole(QWidget *control, QAccessible::Role role)
{
    control->setProperty(kRole, int(role));
    forgetStockInterface(control);
}

void setAccessibleClosed(QWidget *control, const QString &why)
{
    control->setProperty(kClosed, why.isEmpty() ? QVariant() : QVariant(why));
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
    announce(control, QAccessible::DescriptionChanged);
}

bool isAccessibleClosed(const QWidget *control)
{
    return control->property(kClosed).isValid();
}

void setAccessibleValue(QWidget *control, const QString &text)
{
    control->setProperty(kValue, text.isEmpty() ? QVariant() : QVariant(text));
    if (roleOf(control) == QAccessible::Button)
        announce(control, QAccessible::DescriptionChanged);
    else
        announceValue(control);
}

void announceValue(QWidget *control)
{
    QAccessibleValueChangeEvent changed(control, valueText(control));
    QAccessible::updateAccessibility(&changed);
#ifdef LUMIVO_VALUE_IN_NAME
    if (readsValueInName(roleOf(control)))
        announce(control, QAccessible::NameChanged);
#endif
}

void setAccessibleProgress(QWidget *control, const QString &text, double current, double maximum)
{
    control->setProperty(kCurrent, current);
    control->setProperty(kMaximum, maximum);
    if (!control->property(kRole).isValid())
        setAccessibleRole(control, QAccessible::ProgressBar);
    setAccessibleValue(control, text);
}

} // namespace lumivo::ui
