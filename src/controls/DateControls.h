#pragma once
// The date and time controls bound to columns: a picker (date, time or month
// and year, with an optional check box meaning "has a value") and a month
// calendar. Both read the stored text of a column and write SQL literals in
// "yyyy-mm-dd hh:nn:ss.000" form whatever the locale.
#include "controls/DbMembers.h"
#include "platform/vcl/DateTimeControls.h"

namespace zentra::controls {

class TdbDateTimePicker : public vcl::TDateTimePicker {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbDateTimePicker(vcl::TComponent* owner);

    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(dbCalendarControl)
    ZENTRA_TEXT_MEMBER(dbFilter)
    ZENTRA_VALUE_MEMBER(bool, dbDefaultChecked, false)
    ZENTRA_TEXT_MEMBER(dbIncremSearch)
    ZENTRA_TEXT_MEMBER(dbKind)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnChange)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnCloseUp)
    ZENTRA_TEXT_MEMBER(dbOnDropDown)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)
    ZENTRA_TEXT_MEMBER(dbOnMouseEnter)
    ZENTRA_TEXT_MEMBER(dbOnMouseLeave)
public:
    // "'yyyy-mm-dd hh:nn:ss.000'" whatever the check state; writing parses
    // the stored text: a readable text checks the picker and sets it, any
    // other text unchecks it and keeps the value.
    QString dbSQLDateTime() const;
    void SetdbSQLDateTime(const QString& text);
    QString dbStringDateTime() const;
    void SetdbStringDateTime(const QString& text) { SetdbSQLDateTime(text); }

    // SQL literals: "NULL" when the check box is shown and unchecked.
    QString dbGetDateTime() const;
    QString dbGetDate() const;
    QString dbGetTime() const;
    // The current moment; for a month-and-year picker the first of the month at midnight.
    void Now();
    // Whether its calendar is open.
    bool DroppedDown() const;

private:
    QString literal(const QString& body) const;
};

class TdbMonthCalendar : public vcl::TMonthCalendar {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TdbMonthCalendar(vcl::TComponent* owner);

    ZENTRA_TEXT_MEMBER(dbTable)
    ZENTRA_TEXT_MEMBER(dbField)
    ZENTRA_TEXT_MEMBER(dbFilter)
    ZENTRA_TEXT_MEMBER(dbIncremSearch)
    ZENTRA_TEXT_MEMBER(TagString)
    ZENTRA_TEXT_MEMBER(dbOnClick)
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick)
    ZENTRA_TEXT_MEMBER(dbOnEnter)
    ZENTRA_TEXT_MEMBER(dbOnExit)
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)
    ZENTRA_TEXT_MEMBER(dbOnMouseEnter)
    ZENTRA_TEXT_MEMBER(dbOnMouseLeave)
public:
    // "'yyyy-mm-dd 00:00:00.000'"; writing a text that does not read sets day zero.
    QString dbSQLDateTime() const;
    void SetdbSQLDateTime(const QString& text);
    QString dbStringDateTime() const;
    void SetdbStringDateTime(const QString& text) { SetdbSQLDateTime(text); }
    QString sqlValue() const { return dbSQLDateTime(); }
};

} // namespace zentra::controls
