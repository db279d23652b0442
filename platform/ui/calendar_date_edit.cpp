#include "platform/ui/calendar_date_edit.h"

#include "platform/ui/two_digit_year.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

CalendarDateEdit::CalendarDateEdit(QWidget* parent) : QWidget(parent) {
    edit_ = new DateEdit(this);
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("CalendarButton"));
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(QStringLiteral("Kalenteri"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    setFocusProxy(edit_);
    edit_->setMaxLength(10);
    edit_->setMinimumWidth(edit_->fontMetrics().averageCharWidth() * 11 + 10);

    popup_ = new QWidget(this, Qt::Popup);
    popup_->setObjectName(QStringLiteral("CalendarPopup"));
    calendar_ = new QCalendarWidget(popup_);
    // Month and day names in Finnish, as every other text of the program,
    // whatever locale the user's session has.
    calendar_->setLocale(QLocale(QLocale::Finnish, QLocale::Finland));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    auto* today = new QPushButton(QStringLiteral("Tänään"), popup_);
    auto* revert = new QPushButton(QStringLiteral("Palauta"), popup_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(today);
    buttons->addWidget(revert);
    auto* popupLayout = new QVBoxLayout(popup_);
    popupLayout->setContentsMargins(2, 2, 2, 2);
    popupLayout->addWidget(calendar_);
    popupLayout->addLayout(buttons);

    connect(button_, &QToolButton::clicked, this, &CalendarDateEdit::ShowCalendar);
    connect(calendar_, &QCalendarWidget::activated, this, &CalendarDateEdit::TakePick);
    connect(calendar_, &QCalendarWidget::clicked, this, &CalendarDateEdit::TakePick);
    connect(today, &QPushButton::clicked, this, [this] { calendar_->setSelectedDate(QDate::currentDate()); });
    connect(revert, &QPushButton::clicked, this,
            [this] { calendar_->setSelectedDate(Date().isValid() ? Date() : QDate::currentDate()); });
    edit_->installEventFilter(this);
}

QDate CalendarDateEdit::Date() const {
    QString text = edit_->text();
    if (complete_)
        complete_(text);
    return ParseShortDate(text, edit_->Epoch()).value_or(QDate());
}

void CalendarDateEdit::SetDate(const QDate& date) {
    edit_->SetDate(date);
}

void CalendarDateEdit::Complete() {
    if (!complete_)
        return;
    QString text = edit_->text();
    complete_(text);
    if (text != edit_->text())
        edit_->setText(text);
}

void CalendarDateEdit::Step(int days) {
    const QDate current = Date();
    SetDate((current.isValid() ? current : QDate::currentDate()).addDays(days));
}

void CalendarDateEdit::ShowCalendar() {
    const QDate current = Date();
    calendar_->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    popup_->adjustSize();
    popup_->move(edit_->mapToGlobal(QPoint(0, edit_->height())));
    popup_->show();
    // Going into the calendar is no leaving of the field: a form that acts
    // when its fields are left sees a popup's focus reason and waits.
    calendar_->setFocus(Qt::PopupFocusReason);
}

void CalendarDateEdit::TakePick(QDate date) {
    SetDate(date);
    // The field is the window's focus before the calendar closes, so the
    // closing gives it back there once, as a popup's return: what the form
    // then does with the focus (moving on to the next field) stays.
    edit_->setFocus(Qt::PopupFocusReason);
    popup_->hide();
}

bool CalendarDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusOut)
            Complete();
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                Step(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvel
