/*
 * Helpers the control builders share to move attribute values onto VCL objects: properties set by
 * name through class reflection, bounds with optional anchors, and event specifications. routeOf
 * splits a spec such as "Change=OnEditChange" into a handler and a script member. The context form
 * of bindEvents first stores each member's attribute text on the component, then binds the
 * matching On-events to the sink.
 */
#include "forms/BuildHelpers.h"

#include "forms/LoadRules.h"
#include "platform/vcl/Control.h"

namespace zentra::forms {

void setProperty(vcl::TPersistent* target, const char* name, const QVariant& value)
{
    const vcl::PropertyInfo* property = target->classInfo().findProperty(QString::fromLatin1(name));
    // A property that is found but has no setter is skipped as well.
    if (property && property->set)
        property->set(target, value);
}

void applyBounds(vcl::TControl* control, const Attributes& a)
{
    control->SetBounds(a.integer("Left", 0), a.integer("Top", 0), a.integer("Width", 0), a.integer("Height", 0));
}

void applyGeometry(vcl::TControl* control, const Attributes& a)
{
    applyBounds(control, a);
    // When parseAnchors yields nothing, the control's current anchors are left as they are.
    if (const auto anchors = parseAnchors(a.text("dbAnchors")))
        control->SetAnchors(*anchors);
}

unsigned pendingAnchors(const Attributes& a)
{
    return parseAnchors(a.text("dbAnchors")).value_or(0);
}

QString eventOf(const QString& spec)
{
    return spec.section(QLatin1Char('='), 0, 0);
}

EventRoute routeOf(const QString& spec)
{
    const QString event = eventOf(spec);
    // A spec without '=' gives an empty handler here, which selects the OnDefault name below.
    const QString handler = spec.section(QLatin1Char('='), 1);
    const QString member = event == QLatin1String("DblClick") ? QStringLiteral("DoubleClick") : event;
    return {handler.isEmpty() ? QStringLiteral("OnDefault") + event : handler, QStringLiteral("dbOn") + member};
}

void storeEventMembers(vcl::TComponent* component, const Attributes& a, const QStringList& specs,
                       const QStringList& extraMembers)
{
    QStringList members = extraMembers;
    for (const QString& spec : specs)
        members << routeOf(spec).scriptMember;
    for (const QString& member : members)
        setProperty(component, member.toLatin1().constData(), a.text(member));
}

void bindEvents(vcl::TComponent* component, FormEventSink* sink, const QStringList& specs)
{
    if (!sink)
        return;
    for (const QString& spec : specs) {
        const vcl::EventInfo* event = component->classInfo().findEvent(QStringLiteral("On") + eventOf(spec));
        // Specs naming an event that the class lacks are skipped without error.
        if (!event)
            continue;
        // The route is computed once and captured, so each firing dispatches the same handler and
        // member.
        event->assign(component, [sink, route = routeOf(spec)](vcl::TComponent* sender, QVariantList& args) {
            sink->dispatch(sender, route, args);
        });
    }
}

void bindEvents(vcl::TComponent* component, const BuildContext& context, const QStringList& specs,
                const QStringList& extraMembers)
{
    storeEventMembers(component, context.attributes, specs, extraMembers);
    bindEvents(component, context.sink, specs);
}

} // namespace zentra::forms
