#pragma once
// TPersistent and TComponent: the root of the component model.
//
// A component is a QObject whose objectName() is its Name; its owner is its
// QObject parent, so owned components are freed with their owner (the last
// created first). Other layers identify components by QObject* and name.
#include "platform/vcl/Reflection.h"
#include "platform/vcl/Types.h"

#include <QObject>
#include <stdexcept>
#include <vector>

// Declares a class's reflection table; the .cpp defines staticClassInfo().
#define VCL_CLASS_INFO                                                               \
public:                                                                              \
    static const ::vcl::ClassInfo& staticClassInfo();                                \
    const ::vcl::ClassInfo& classInfo() const override { return staticClassInfo(); } \
                                                                                     \
private:

namespace vcl {

// Raised for an invalid or duplicate component name.
class EComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TPersistent : public QObject {
    Q_OBJECT
public:
    explicit TPersistent(QObject* parent = nullptr) : QObject(parent) {}
    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }
    QString ClassName() const { return classInfo().name; }
    bool InheritsFrom(QStringView className) const { return classInfo().inheritsFrom(className); }
};

class TComponent : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;

    QString Name() const { return objectName(); }
    // Throws EComponentError when the name is not an identifier or another
    // component of the same owner has it (compared without regard to case).
    void SetName(const QString& name);
    TComponent* Owner() const { return m_owner; }

    int ComponentCount() const { return int(m_components.size()); }
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    // The owned component of that name, compared without regard to case.
    TComponent* FindComponent(QStringView name) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    static bool IsValidIdent(QStringView name);

private:
    TComponent* m_owner = nullptr;
    std::vector<TComponent*> m_components;
    int m_tag = 0;
};

} // namespace vcl
