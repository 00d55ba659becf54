#include "ui/ScreenReaderNotice.h"

#include <QAccessibleWidget>

namespace quorvel::ui {

namespace {

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(ScreenReaderNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const ScreenReaderNotice*>(widget())->message();
        return {};
    }
};

QAccessibleInterface* noticeInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(ScreenReaderNotice::staticMetaObject.className()))
        if (auto* notice = qobject_cast<ScreenReaderNotice*>(object))
            return new NoticeAccessible(notice);
    return nullptr;
}

}  // namespace

ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QWidget(parent)
{
    // Before anything below makes Qt build this widget's accessible interface.
    static const bool factoryInstalled = (QAccessible::installFactory(noticeInterface), true);
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    hide();
}

void ScreenReaderNotice::announce(const QString& message)
{
    m_message = message;
    // Showing is what a screen reader speaks a notification for; one already
    // shown must first hide, or showing it again sends nothing.
    hide();
    show();
}

}  // namespace quorvel::ui
