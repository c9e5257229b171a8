#pragma once
// Turns a generic EventHandler (sender plus a QVariantList) into each typed
// event signature, writing reference parameters back from the list.
#include "platform/vcl/Reflection.h"
#include "platform/vcl/Types.h"

namespace vcl {

template <class Event>
struct EventAdapter;

template <>
struct EventAdapter<TNotifyEvent> {
    static constexpr const char* typeName = "TNotifyEvent";
    static constexpr const char* parameters = "Sender: TObject";
    static TNotifyEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender) {
            QVariantList args;
            h(sender, args);
        };
    }
};

template <>
struct EventAdapter<TKeyEvent> {
    static constexpr const char* typeName = "TKeyEvent";
    static constexpr const char* parameters = "Sender: TObject; var Key: Word; Shift: TShiftState";
    static TKeyEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, int& key, TShiftState shift) {
            QVariantList args{key, uint(shift)};
            h(sender, args);
            if (!args.isEmpty())
                key = args[0].toInt();
        };
    }
};

template <>
struct EventAdapter<TKeyPressEvent> {
    static constexpr const char* typeName = "TKeyPressEvent";
    static constexpr const char* parameters = "Sender: TObject; var Key: Char";
    static TKeyPressEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, QChar& key) {
            QVariantList args{QString(key)};
            h(sender, args);
            if (!args.isEmpty()) {
                const QString s = args[0].toString();
                key = s.isEmpty() ? QChar() : s[0];
            }
        };
    }
};

template <>
struct EventAdapter<TMouseEvent> {
    static constexpr const char* typeName = "TMouseEvent";
    static constexpr const char* parameters =
        "Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Integer";
    static TMouseEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, TMouseButton button, TShiftState shift, int x, int y) {
            QVariantList args{int(button), uint(shift), x, y};
            h(sender, args);
        };
    }
};

template <>
struct EventAdapter<TMouseMoveEvent> {
    static constexpr const char* typeName = "TMouseMoveEvent";
    static constexpr const char* parameters = "Sender: TObject; Shift: TShiftState; X, Y: Integer";
    static TMouseMoveEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, TShiftState shift, int x, int y) {
            QVariantList args{uint(shift), x, y};
            h(sender, args);
        };
    }
};

// Scripts get the shift state as three flags and the position as X and Y.
template <>
struct EventAdapter<TMouseWheelEvent> {
    static constexpr const char* typeName = "TMouseWheelEvent";
    static constexpr const char* parameters =
        "Sender: TObject; Shift, Alt, Ctrl: Boolean; WheelDelta, X, Y: Integer; var Handled: Boolean";
    static TMouseWheelEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, TShiftState shift, int delta, int x, int y, bool& handled) {
            QVariantList args{bool(shift & (1u << ssShift)), bool(shift & (1u << ssAlt)), bool(shift & (1u << ssCtrl)),
                              delta, x, y, handled};
            h(sender, args);
            if (args.size() > 6)
                handled = args[6].toBool();
        };
    }
};

template <>
struct EventAdapter<TOnGetMonthInfoEvent> {
    static constexpr const char* typeName = "TOnGetMonthInfoEvent";
    static constexpr const char* parameters = "Sender: TObject; Month: Cardinal; var MonthBoldInfo: Cardinal";
    static TOnGetMonthInfoEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, unsigned month, unsigned& boldInfo) {
            QVariantList args{month, boldInfo};
            h(sender, args);
            if (args.size() > 1)
                boldInfo = args[1].toUInt();
        };
    }
};

template <>
struct EventAdapter<TCloseEvent> {
    static constexpr const char* typeName = "TCloseEvent";
    static constexpr const char* parameters = "Sender: TObject; var Action: TCloseAction";
    static TCloseEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, TCloseAction& action) {
            QVariantList args{int(action)};
            h(sender, args);
            if (!args.isEmpty())
                action = static_cast<TCloseAction>(args[0].toInt());
        };
    }
};

template <>
struct EventAdapter<TCloseQueryEvent> {
    static constexpr const char* typeName = "TCloseQueryEvent";
    static constexpr const char* parameters = "Sender: TObject; var CanClose: Boolean";
    static TCloseQueryEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, bool& canClose) {
            QVariantList args{canClose};
            h(sender, args);
            if (!args.isEmpty())
                canClose = args[0].toBool();
        };
    }
};

template <>
struct EventAdapter<TSelectCellEvent> {
    static constexpr const char* typeName = "TSelectCellEvent";
    static constexpr const char* parameters = "Sender: TObject; ACol, ARow: Integer; var CanSelect: Boolean";
    static TSelectCellEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, int col, int row, bool& canSelect) {
            QVariantList args{col, row, canSelect};
            h(sender, args);
            if (args.size() > 2)
                canSelect = args[2].toBool();
        };
    }
};

template <>
struct EventAdapter<TDrawCellEvent> {
    static constexpr const char* typeName = "TDrawCellEvent";
    static constexpr const char* parameters =
        "Sender: TObject; ACol, ARow: Integer; Rect: TRect; State: TGridDrawState";
    static TDrawCellEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, int col, int row, const QRect& rect, TSet state) {
            QVariantList args{col, row, rect, state};
            h(sender, args);
        };
    }
};

template <>
struct EventAdapter<TUDClickEvent> {
    static constexpr const char* typeName = "TUDClickEvent";
    static constexpr const char* parameters = "Sender: TObject; Button: TUDBtnType";
    static TUDClickEvent wrap(EventHandler h)
    {
        return [h](TComponent* sender, TUDBtnType button) {
            QVariantList args{int(button)};
            h(sender, args);
        };
    }
};

} // namespace vcl
