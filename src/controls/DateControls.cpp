#include "controls/DateControls.h"

#include "app/state/AppState.h"
#include "controls/SqlLiteral.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ClassBuilder.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

namespace zentra::controls {

TdbDateTimePicker::TdbDateTimePicker(vcl::TComponent* owner) : vcl::TDateTimePicker(owner)
{
    SetParentFont(true);
    // A new picker holds no value: its check box is shown and unchecked.
    SetShowCheckbox(true);
    SetChecked(false);
}

QString TdbDateTimePicker::dbSQLDateTime() const
{
    return QLatin1Char('\'') + dbStringDateTime() + QLatin1Char('\'');
}

QString TdbDateTimePicker::dbStringDateTime() const
{
    return dateTimeText(DateTime());
}

void TdbDateTimePicker::SetdbSQLDateTime(const QString& text)
{
    const auto parsed = parseStoredDateTime(text);
    if (!parsed) {
        SetChecked(false);
        return;
    }
    SetDateTime(*parsed);
    SetChecked(true);
}

QString TdbDateTimePicker::literal(const QString& body) const
{
    if (ShowCheckbox() && !Checked())
        return QStringLiteral("NULL");
    const QChar quote = appState().isMySQL ? QLatin1Char('\'') : QLatin1Char('"');
    return quote + body + quote;
}

QString TdbDateTimePicker::dbGetDateTime() const
{
    return literal(dateTimeText(DateTime()));
}

QString TdbDateTimePicker::dbGetDate() const
{
    return literal(dateOnlyText(DateTime()));
}

QString TdbDateTimePicker::dbGetTime() const
{
    return literal(timeOnlyText(DateTime()));
}

void TdbDateTimePicker::Now()
{
    const rtl::TDateTime now = rtl::Now();
    if (dbKind() == QLatin1String("dtkMonthYear")) {
        SetDateTime(rtl::EncodeDate(rtl::YearOf(now), rtl::MonthOf(now), 1));
        return;
    }
    SetDateTime(now);
}

bool TdbDateTimePicker::DroppedDown() const
{
    const QCalendarWidget* calendar = Editor() ? Editor()->calendarWidget() : nullptr;
    return calendar && calendar->isVisible();
}

TdbMonthCalendar::TdbMonthCalendar(vcl::TComponent* owner) : vcl::TMonthCalendar(owner)
{
}

QString TdbMonthCalendar::dbStringDateTime() const
{
    return dateOnlyText(Date());
}

QString TdbMonthCalendar::dbSQLDateTime() const
{
    return QLatin1Char('\'') + dbStringDateTime() + QLatin1Char('\'');
}

void TdbMonthCalendar::SetdbSQLDateTime(const QString& text)
{
    const auto parsed = parseStoredDateTime(text);
    SetDate(parsed ? *parsed : 0.0);
}

const vcl::ClassInfo& TdbDateTimePicker::staticClassInfo()
{
    using T = TdbDateTimePicker;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<T>("TdbDateTimePicker", &vcl::TDateTimePicker::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, dbCalendarControl)
        ZENTRA_PROPERTY(T, dbSQLDateTime)
        ZENTRA_PROPERTY(T, dbStringDateTime)
        ZENTRA_PROPERTY(T, dbFilter)
        ZENTRA_PROPERTY(T, dbDefaultChecked)
        ZENTRA_PROPERTY(T, dbIncremSearch)
        ZENTRA_PROPERTY(T, dbKind)
        .readOnly("sqlDateTime", &T::dbGetDateTime)
        .readOnly("sqlDate", &T::dbGetDate)
        .readOnly("sqlTime", &T::dbGetTime)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbOnChange)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnCloseUp)
        ZENTRA_PROPERTY(T, dbOnDropDown)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_PROPERTY(T, dbOnMouseEnter)
        ZENTRA_PROPERTY(T, dbOnMouseLeave)
        .method("dbGetDateTime", "function dbGetDateTime: string",
                [](T& picker, QVariantList&) -> QVariant { return picker.dbGetDateTime(); })
        .method("dbGetDate", "function dbGetDate: string",
                [](T& picker, QVariantList&) -> QVariant { return picker.dbGetDate(); })
        .method("dbGetTime", "function dbGetTime: string",
                [](T& picker, QVariantList&) -> QVariant { return picker.dbGetTime(); })
        .method("Now", "procedure Now", [](T& picker, QVariantList&) -> QVariant {
            picker.Now();
            return {};
        })
        .creatable()
        .build();
    return info;
}

const vcl::ClassInfo& TdbMonthCalendar::staticClassInfo()
{
    using T = TdbMonthCalendar;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<T>("TdbMonthCalendar", &vcl::TMonthCalendar::staticClassInfo())
        ZENTRA_PROPERTY(T, dbTable)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, dbFilter)
        ZENTRA_PROPERTY(T, dbIncremSearch)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbSQLDateTime)
        ZENTRA_PROPERTY(T, dbStringDateTime)
        .readOnly("sqlValue", &T::sqlValue)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_PROPERTY(T, dbOnMouseEnter)
        ZENTRA_PROPERTY(T, dbOnMouseLeave)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
