#include "platform/vcl/CustomClasses.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ColorBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StaticText.h"
#include "platform/vcl/StringGrid.h"
#include "platform/vcl/TreeView.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace vcl {

namespace {

struct CustomClassDef {
    const char* name;
    const ClassInfo& (*parent)();
    // Whose order the shared members follow; null: the first class of the family's.
    const ClassInfo& (*representative)();
};

template <class T>
const ClassInfo& tableOf()
{
    return T::staticClassInfo();
}

const ClassInfo& buttonControl() { return customClassInfo(u"TButtonControl"); }
const ClassInfo& customControl() { return customClassInfo(u"TCustomControl"); }
const ClassInfo& customEdit() { return customClassInfo(u"TCustomEdit"); }
const ClassInfo& customGrid() { return customClassInfo(u"TCustomGrid"); }

// Parents come before their children.
const CustomClassDef kCustomClasses[] = {
    {"TCustomControl", &tableOf<TWinControl>, nullptr},
    {"TCustomForm", &tableOf<TWinControl>, &tableOf<TForm>},
    {"TButtonControl", &tableOf<TWinControl>, nullptr},
    {"TCustomButton", &buttonControl, &tableOf<TButton>},
    {"TCustomCheckBox", &buttonControl, &tableOf<TCheckBox>},
    {"TCustomEdit", &tableOf<TWinControl>, &tableOf<TEdit>},
    {"TCustomMaskEdit", &tableOf<TEdit>, &tableOf<TMaskEdit>},
    {"TCustomMemo", &customEdit, &tableOf<TMemo>},
    {"TCustomRichEdit", &tableOf<TMemo>, &tableOf<TRichEdit>},
    {"TCustomComboBox", &tableOf<TWinControl>, &tableOf<TComboBox>},
    {"TCustomColorBox", &tableOf<TComboBox>, &tableOf<TColorBox>},
    {"TCustomListBox", &tableOf<TWinControl>, &tableOf<TListBox>},
    {"TCustomLabel", &tableOf<TGraphicControl>, &tableOf<TLabel>},
    {"TCustomStaticText", &tableOf<TLabel>, &tableOf<TStaticText>},
    {"TCustomPanel", &customControl, &tableOf<TPanel>},
    {"TCustomGroupBox", &customControl, &tableOf<TGroupBox>},
    {"TCustomGrid", &customControl, &tableOf<TDrawGrid>},
    {"TCustomDrawGrid", &customGrid, nullptr},
    {"TCustomListView", &tableOf<TWinControl>, &tableOf<TListView>},
    {"TCustomTreeView", &tableOf<TWinControl>, &tableOf<TTreeView>},
    {"TCustomTabControl", &tableOf<TWinControl>, nullptr},
    {"TCustomImageList", &tableOf<TComponent>, &tableOf<TImageList>},
    {"TCommonDialog", &tableOf<TComponent>, &tableOf<TOpenDialog>},
};

std::map<QString, ClassInfo>& customTables()
{
    static std::map<QString, ClassInfo> tables;
    return tables;
}

const CustomClassDef* findDef(QStringView name)
{
    for (const CustomClassDef& def : kCustomClasses)
        if (name.compare(QLatin1String(def.name), Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

// The entry of that name that a class chain declares below the class `stop`.
template <class Entry>
const Entry* declaredBelow(const ClassInfo* from, const ClassInfo* stop, std::vector<Entry> ClassInfo::*list,
                           const QString& name)
{
    for (const ClassInfo* c = from; c && c != stop; c = c->parent)
        for (const Entry& e : c->*list)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return &e;
    return nullptr;
}

// The entry the instance's own class declares below the abstract class `stop`.
template <class Entry>
const Entry* concreteEntry(const TPersistent* instance, const ClassInfo* stop, std::vector<Entry> ClassInfo::*list,
                           const QString& name)
{
    return declaredBelow(&instance->classInfo(), stop, list, name);
}

PropertyInfo forwardedProperty(const PropertyInfo& model, const ClassInfo* owner)
{
    PropertyInfo p;
    p.name = model.name;
    p.kind = model.kind;
    p.typeName = model.typeName;
    p.enumType = model.enumType;
    const QString name = model.name;
    auto target = [owner, name](const TPersistent* o) {
        return concreteEntry(o, owner, &ClassInfo::properties, name);
    };
    if (model.get)
        p.get = [target](const TPersistent* o) {
            const PropertyInfo* t = target(o);
            return t && t->get ? t->get(o) : QVariant();
        };
    if (model.set)
        p.set = [target](TPersistent* o, const QVariant& v) {
            if (const PropertyInfo* t = target(o); t && t->set)
                t->set(o, v);
        };
    if (model.object)
        p.object = [target](const TPersistent* o) -> TPersistent* {
            const PropertyInfo* t = target(o);
            return t && t->object ? t->object(o) : nullptr;
        };
    if (model.strings)
        p.strings = [target](const TPersistent* o) -> rtl::TStrings* {
            const PropertyInfo* t = target(o);
            return t && t->strings ? t->strings(o) : nullptr;
        };
    return p;
}

MethodInfo forwardedMethod(const MethodInfo& model, const ClassInfo* owner)
{
    return {model.name, model.declaration, [owner, name = model.name](TPersistent* o, QVariantList& args) {
                const MethodInfo* t = concreteEntry(o, owner, &ClassInfo::methods, name);
                return t ? t->invoke(o, args) : QVariant();
            }};
}

EventInfo forwardedEvent(const EventInfo& model, const ClassInfo* owner)
{
    const QString name = model.name;
    return {model.name, model.typeName, model.parameters,
            [owner, name](TPersistent* o, EventHandler h) {
                if (const EventInfo* t = concreteEntry(o, owner, &ClassInfo::events, name))
                    t->assign(o, std::move(h));
            },
            [owner, name](const TPersistent* o) {
                const EventInfo* t = concreteEntry(o, owner, &ClassInfo::events, name);
                return t && t->assigned(o);
            }};
}

ClassInfo& customTable(QStringView name)
{
    const CustomClassDef* def = findDef(name);
    if (!def)
        throw std::logic_error("No abstract class " + name.toString().toStdString());
    auto& tables = customTables();
    const QString key = QString::fromLatin1(def->name);
    if (auto it = tables.find(key); it != tables.end())
        return it->second;
    const ClassInfo* parent = &def->parent();
    ClassInfo& info = tables[key];
    info.name = key;
    info.parent = parent;
    return info;
}

} // namespace

const ClassInfo& customClassInfo(QStringView name)
{
    return customTable(name);
}

void completeCustomClasses(const std::vector<const ClassInfo*>& classes)
{
    for (const CustomClassDef& def : kCustomClasses) {
        ClassInfo& info = customTable(QString::fromLatin1(def.name));
        std::vector<const ClassInfo*> family;
        for (const ClassInfo* c : classes)
            if (c->create && c->inheritsFrom(info))
                family.push_back(c);
        const auto everyoneHas = [&](auto list, const QString& name) {
            return std::all_of(family.begin(), family.end(),
                               [&](const ClassInfo* c) { return declaredBelow(c, &info, list, name); });
        };
        // The members in the order of the representative (or the first of
        // the family), from below the abstract class.
        const ClassInfo* model = def.representative ? &def.representative() : family.empty() ? nullptr : family[0];
        for (const ClassInfo* c = model; c && c != &info; c = c->parent) {
            for (const PropertyInfo& p : c->properties)
                if (!declaredBelow(&info, info.parent, &ClassInfo::properties, p.name)
                    && everyoneHas(&ClassInfo::properties, p.name))
                    info.properties.push_back(forwardedProperty(p, &info));
            for (const MethodInfo& m : c->methods)
                if (!declaredBelow(&info, info.parent, &ClassInfo::methods, m.name)
                    && everyoneHas(&ClassInfo::methods, m.name))
                    info.methods.push_back(forwardedMethod(m, &info));
            for (const EventInfo& e : c->events)
                if (!declaredBelow(&info, info.parent, &ClassInfo::events, e.name)
                    && everyoneHas(&ClassInfo::events, e.name))
                    info.events.push_back(forwardedEvent(e, &info));
        }
        registerClass(info);
    }
}

} // namespace vcl
