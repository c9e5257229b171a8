#include "platform/vcl/DateTimeControls.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Keys.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <cmath>

namespace vcl {

QDateTime toQDateTime(TDateTime value)
{
    int y, m, d, h, n, s, ms;
    rtl::DecodeDateTime(value, y, m, d, h, n, s, ms);
    return QDateTime(QDate(y, m, d), QTime(h, n, s, ms));
}

TDateTime fromQDateTime(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    TDateTime result = 0;
    rtl::TryEncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec(), result);
    return result;
}

QString toQtDateFormat(const QString& format)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u't') {
            // "tt" (or "t") is the AM/PM mark.
            if (i + 1 < format.size() && format[i + 1] == u't')
                ++i;
            out += QLatin1String("AP");
        } else if (c == u'\'') {
            const qsizetype end = format.indexOf(u'\'', i + 1);
            out += format.mid(i, end < 0 ? -1 : end - i + 1);
            if (end < 0)
                break;
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

const ClassInfo& TDateTimePicker::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TDateTimePicker>("TDateTimePicker", &TWinControl::staticClassInfo())
            .enumeration("CalAlignment", "TDTCalAlignment", &TDateTimePicker::CalAlignment,
                         &TDateTimePicker::SetCalAlignment)
            .property("Checked", &TDateTimePicker::Checked, &TDateTimePicker::SetChecked)
            .floatProperty("Date", "TDate", &TDateTimePicker::Date, &TDateTimePicker::SetDate)
            .enumeration("DateFormat", "TDTDateFormat", &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat)
            .enumeration("DateMode", "TDTDateMode", &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode)
            .floatProperty("DateTime", "TDateTime", &TDateTimePicker::DateTime, &TDateTimePicker::SetDateTime)
            .property("Format", &TDateTimePicker::Format, &TDateTimePicker::SetFormat)
            .enumeration("Kind", "TDateTimeKind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind)
            .floatProperty("MaxDate", "TDate", &TDateTimePicker::MaxDate, &TDateTimePicker::SetMaxDate)
            .floatProperty("MinDate", "TDate", &TDateTimePicker::MinDate, &TDateTimePicker::SetMinDate)
            .property("ShowCheckbox", &TDateTimePicker::ShowCheckbox, &TDateTimePicker::SetShowCheckbox)
            .floatProperty("Time", "TTime", &TDateTimePicker::Time, &TDateTimePicker::SetTime)
            .method("OpenCalendar", "procedure OpenCalendar",
                    [](TDateTimePicker& p, QVariantList&) { p.OpenCalendar(); return QVariant(); })
            .event("OnChange", &TDateTimePicker::OnChange)
            .event("OnCloseUp", &TDateTimePicker::OnCloseUp)
            .event("OnDropDown", &TDateTimePicker::OnDropDown)
            .creatable()
            .build();
    return info;
}

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TWinControl(owner), m_check(new QCheckBox(Widget())), m_edit(new QDateTimeEdit(Widget()))
{
    makeInputControl();
    // The picker is a frame holding the check box and the editor.
    Widget()->setFocusProxy(m_edit);
    watch(m_edit);
    for (QWidget* inner : m_edit->findChildren<QWidget*>())
        watch(inner);
    watch(m_check);
    m_check->hide();
    m_edit->setDateTime(QDateTime::currentDateTime());
    QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_programmatic && OnChange)
            OnChange(this);
    });
    QObject::connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_checked = on;
        m_edit->setEnabled(on);
        if (!m_programmatic && OnChange)
            OnChange(this);
    });
    SetColor(clWindow);
    SetDateMode(dmComboBox);
    applyFormat();
    SetBounds(0, 0, 186, m_edit->sizeHint().height());
}

void TDateTimePicker::boundsChanged()
{
    placeParts();
    TWinControl::boundsChanged();
}

void TDateTimePicker::placeParts()
{
    const QSize size = Widget()->size();
    int x = 0;
    if (m_showCheckbox) {
        const int w = m_check->sizeHint().width();
        m_check->setGeometry(0, 0, w, size.height());
        x = w;
    }
    m_edit->setGeometry(x, 0, std::max(0, size.width() - x), size.height());
}

void TDateTimePicker::SetKind(TDateTimeKind kind)
{
    m_kind = kind;
    applyFormat();
    SetDateMode(m_dateMode);
}

void TDateTimePicker::applyFormat()
{
    QString format = toQtDateFormat(m_format);
    if (format.isEmpty()) {
        const QLocale locale;
        // The long time form with seconds, without the time zone Qt adds to it.
        format = m_kind == dtkTime
                     ? locale.timeFormat(QLocale::LongFormat).remove(QRegularExpression(QStringLiteral("\\s*t+"))).trimmed()
                     : locale.dateFormat(m_dateFormat == dfLong ? QLocale::LongFormat : QLocale::ShortFormat);
    }
    m_programmatic = true;
    m_edit->setDisplayFormat(format);
    m_programmatic = false;
}

TDateTime TDateTimePicker::DateTime() const
{
    return fromQDateTime(m_edit->dateTime());
}

void TDateTimePicker::SetDateTime(TDateTime value)
{
    m_programmatic = true;
    m_edit->setDateTime(toQDateTime(value));
    m_programmatic = false;
}

TDateTime TDateTimePicker::Date() const
{
    return std::floor(DateTime());
}

void TDateTimePicker::SetDate(TDateTime value)
{
    SetDateTime(std::floor(value) + (DateTime() - std::floor(DateTime())));
}

TDateTime TDateTimePicker::Time() const
{
    return DateTime() - std::floor(DateTime());
}

void TDateTimePicker::SetTime(TDateTime value)
{
    SetDateTime(std::floor(DateTime()) + (value - std::floor(value)));
}

void TDateTimePicker::SetChecked(bool v)
{
    m_programmatic = true;
    m_checked = v;
    m_check->setChecked(v);
    m_edit->setEnabled(v || !m_showCheckbox);
    m_programmatic = false;
}

void TDateTimePicker::SetShowCheckbox(bool v)
{
    m_showCheckbox = v;
    m_check->setVisible(v);
    SetChecked(m_checked);
    placeParts();
}

void TDateTimePicker::SetFormat(const QString& format)
{
    m_format = format;
    applyFormat();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat f)
{
    m_dateFormat = f;
    applyFormat();
}

void TDateTimePicker::SetDateMode(TDTDateMode mode)
{
    m_dateMode = mode;
    m_edit->setCalendarPopup(m_kind == dtkDate && mode == dmComboBox);
    watchCalendar();
}

// The drop-down calendar is a window of its own: its showing and hiding
// are the picker's drop-down and close-up.
void TDateTimePicker::watchCalendar()
{
    if (!m_edit->calendarPopup())
        return;
    QCalendarWidget* calendar = m_edit->calendarWidget();
    QObject* popup = calendar ? calendar->window() : nullptr;
    if (!popup || popup == m_watchedPopup)
        return;
    popup->installEventFilter(this);
    m_watchedPopup = popup;
}

TDateTime TDateTimePicker::MinDate() const
{
    return fromQDateTime(m_edit->minimumDateTime());
}

void TDateTimePicker::SetMinDate(TDateTime value)
{
    m_edit->setMinimumDateTime(toQDateTime(value));
}

TDateTime TDateTimePicker::MaxDate() const
{
    return fromQDateTime(m_edit->maximumDateTime());
}

void TDateTimePicker::SetMaxDate(TDateTime value)
{
    m_edit->setMaximumDateTime(toQDateTime(value));
}

void TDateTimePicker::OpenCalendar()
{
    if (!m_edit->calendarPopup())
        return;
    // The editor opens its calendar on F4, as the toolkit's picker does.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(m_edit, &press);
}

bool TDateTimePicker::filterEvent(QObject* watched, QEvent* event)
{
    if (watched == m_watchedPopup) {
        if (event->type() == QEvent::Show && OnDropDown)
            OnDropDown(this);
        else if (event->type() == QEvent::Hide && OnCloseUp)
            OnCloseUp(this);
        return false;
    }
    return TWinControl::filterEvent(watched, event);
}

const ClassInfo& TMonthCalendar::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TMonthCalendar>("TMonthCalendar", &TWinControl::staticClassInfo())
            .floatProperty("Date", "TDate", &TMonthCalendar::Date, &TMonthCalendar::SetDate)
            .floatProperty("MaxDate", "TDate", &TMonthCalendar::MaxDate, &TMonthCalendar::SetMaxDate)
            .property("MaxSelectRange", &TMonthCalendar::MaxSelectRange, &TMonthCalendar::SetMaxSelectRange)
            .floatProperty("MinDate", "TDate", &TMonthCalendar::MinDate, &TMonthCalendar::SetMinDate)
            .property("MultiSelect", &TMonthCalendar::MultiSelect, &TMonthCalendar::SetMultiSelect)
            .property("ShowToday", &TMonthCalendar::ShowToday, &TMonthCalendar::SetShowToday)
            .property("ShowTodayCircle", &TMonthCalendar::ShowTodayCircle, &TMonthCalendar::SetShowTodayCircle)
            .property("WeekNumbers", &TMonthCalendar::WeekNumbers, &TMonthCalendar::SetWeekNumbers)
            .event("OnChange", &TMonthCalendar::OnChange)
            .event("OnGetMonthInfo", &TMonthCalendar::OnGetMonthInfo)
            .creatable()
            .build();
    return info;
}

TMonthCalendar::TMonthCalendar(TComponent* owner) : TWinControl(owner, new QCalendarWidget)
{
    makeInputControl();
    Calendar()->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QObject::connect(Calendar(), &QCalendarWidget::clicked, this, [this] { Click(); });
    QObject::connect(Calendar(), &QCalendarWidget::currentPageChanged, this, [this] { RefreshBoldDays(); });
    QObject::connect(Calendar(), &QCalendarWidget::selectionChanged, this, [this] {
        if (!m_programmatic && OnChange)
            OnChange(this);
    });
    SetBounds(0, 0, 225, 160);
}

QCalendarWidget* TMonthCalendar::Calendar() const
{
    return static_cast<QCalendarWidget*>(Widget());
}

TDateTime TMonthCalendar::Date() const
{
    return Calendar() ? fromQDateTime(QDateTime(Calendar()->selectedDate(), QTime(0, 0))) : 0;
}

void TMonthCalendar::SetDate(TDateTime value)
{
    if (!Calendar())
        return;
    m_programmatic = true;
    Calendar()->setSelectedDate(toQDateTime(value).date());
    m_programmatic = false;
}

TDateTime TMonthCalendar::MinDate() const
{
    return Calendar() ? fromQDateTime(QDateTime(Calendar()->minimumDate(), QTime(0, 0))) : 0;
}

void TMonthCalendar::SetMinDate(TDateTime value)
{
    if (Calendar())
        Calendar()->setMinimumDate(toQDateTime(value).date());
}

TDateTime TMonthCalendar::MaxDate() const
{
    return Calendar() ? fromQDateTime(QDateTime(Calendar()->maximumDate(), QTime(0, 0))) : 0;
}

void TMonthCalendar::SetMaxDate(TDateTime value)
{
    if (Calendar())
        Calendar()->setMaximumDate(toQDateTime(value).date());
}

bool TMonthCalendar::WeekNumbers() const
{
    return Calendar() && Calendar()->verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers;
}

void TMonthCalendar::SetWeekNumbers(bool v)
{
    if (Calendar())
        Calendar()->setVerticalHeaderFormat(v ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

void TMonthCalendar::RefreshBoldDays()
{
    if (!Calendar() || !OnGetMonthInfo)
        return;
    const int year = Calendar()->yearShown();
    const int month = Calendar()->monthShown();
    unsigned boldInfo = 0;
    QPointer<TMonthCalendar> self(this);
    OnGetMonthInfo(this, unsigned(month), boldInfo);
    if (!self || !Calendar())
        return;
    const QDate first(year, month, 1);
    for (int day = 1; day <= first.daysInMonth(); ++day)
        SetDayBold(QDate(year, month, day), (boldInfo >> (day - 1)) & 1u);
}

bool TMonthCalendar::filterEvent(QObject* watched, QEvent* event)
{
    if (watched == Widget() && event->type() == QEvent::Show)
        RefreshBoldDays();
    return TWinControl::filterEvent(watched, event);
}

void TMonthCalendar::SetDayBold(const QDate& day, bool bold)
{
    if (!Calendar())
        return;
    QTextCharFormat format = Calendar()->dateTextFormat(day);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    Calendar()->setDateTextFormat(day, format);
}

} // namespace vcl
