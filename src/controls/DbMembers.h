#pragma once
// Published text members of the runtime's controls (table and column names,
// the script procedure bound to each event, free text): one getter Name()
// and one setter SetName() each, so they go into the class's reflection
// table like any other property.
#include "platform/vcl/Types.h"

#include <QString>

#define ZENTRA_TEXT_MEMBER(Name)                                   \
public:                                                            \
    QString Name() const { return m_##Name; }                      \
    void Set##Name(const QString& value) { m_##Name = value; }     \
                                                                   \
private:                                                           \
    QString m_##Name;

// The same for a Boolean or integer member with its initial value.
#define ZENTRA_VALUE_MEMBER(Type, Name, initial)                   \
public:                                                            \
    Type Name() const { return m_##Name; }                         \
    void Set##Name(Type value) { m_##Name = value; }               \
                                                                   \
private:                                                           \
    Type m_##Name = initial;

// In a reflection table: the member Name (text, Boolean or integer) of the class being built.
#define ZENTRA_PROPERTY(Class, Name) .property(#Name, &Class::Name, &Class::Set##Name)

// The five mouse events most controls and every form bind to script
// procedures: the members, and their entries in the class's table.
#define ZENTRA_MOUSE_EVENT_MEMBERS         \
    ZENTRA_TEXT_MEMBER(dbOnMouseDown)      \
    ZENTRA_TEXT_MEMBER(dbOnMouseEnter)     \
    ZENTRA_TEXT_MEMBER(dbOnMouseLeave)     \
    ZENTRA_TEXT_MEMBER(dbOnMouseMove)      \
    ZENTRA_TEXT_MEMBER(dbOnMouseUp)

#define ZENTRA_MOUSE_EVENT_PROPERTIES(Class) \
    ZENTRA_PROPERTY(Class, dbOnMouseDown)    \
    ZENTRA_PROPERTY(Class, dbOnMouseEnter)   \
    ZENTRA_PROPERTY(Class, dbOnMouseLeave)   \
    ZENTRA_PROPERTY(Class, dbOnMouseMove)    \
    ZENTRA_PROPERTY(Class, dbOnMouseUp)

// The script events of the text editors (edit, record counter, memo):
// change, click, double click, focus, keys and the mouse.
#define ZENTRA_EDIT_EVENT_MEMBERS       \
    ZENTRA_TEXT_MEMBER(dbOnChange)      \
    ZENTRA_TEXT_MEMBER(dbOnClick)       \
    ZENTRA_TEXT_MEMBER(dbOnDoubleClick) \
    ZENTRA_TEXT_MEMBER(dbOnEnter)       \
    ZENTRA_TEXT_MEMBER(dbOnExit)        \
    ZENTRA_TEXT_MEMBER(dbOnKeyDown)     \
    ZENTRA_TEXT_MEMBER(dbOnKeyPress)    \
    ZENTRA_TEXT_MEMBER(dbOnKeyUp)       \
    ZENTRA_MOUSE_EVENT_MEMBERS

#define ZENTRA_EDIT_EVENT_PROPERTIES(Class) \
    ZENTRA_PROPERTY(Class, dbOnChange)      \
    ZENTRA_PROPERTY(Class, dbOnClick)       \
    ZENTRA_PROPERTY(Class, dbOnDoubleClick) \
    ZENTRA_PROPERTY(Class, dbOnEnter)       \
    ZENTRA_PROPERTY(Class, dbOnExit)        \
    ZENTRA_PROPERTY(Class, dbOnKeyDown)     \
    ZENTRA_PROPERTY(Class, dbOnKeyPress)    \
    ZENTRA_PROPERTY(Class, dbOnKeyUp)       \
    ZENTRA_MOUSE_EVENT_PROPERTIES(Class)

// Anchors waiting for the form's first show.
#define ZENTRA_PENDING_ANCHORS                                                  \
public:                                                                         \
    vcl::TAnchors Anchors2() const { return m_anchors2; }                       \
    void SetAnchors2(vcl::TAnchors anchors) { m_anchors2 = anchors; }           \
                                                                                \
private:                                                                        \
    vcl::TAnchors m_anchors2 = vcl::defaultAnchors;
