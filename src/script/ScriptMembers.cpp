// Members scripts reach beyond what the component model's reflection tables
// publish: list members read with brackets, a modal show that cannot wait
// for a user when there is no screen, and the global media player.
#include "script/MediaPlayer.h"
#include "script/ScriptBridge.h"

#include "platform/vcl/Component.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Reflection.h"

#include <QCoreApplication>

namespace zentra {

namespace {

// Methods of one Integer argument that scripts also read as index
// properties: Form.Components[i], Panel.Controls[i], Screen.Forms[i].
struct IndexedList {
    const char16_t* className;
    const char* method;
    const char16_t* itemType;
};

const IndexedList kIndexedLists[] = {
    {u"TComponent", "Components", u"TComponent"},
    {u"TWinControl", "Controls", u"TControl"},
    {u"TScreen", "Forms", u"TForm"},
};

// Without a screen no user can end a modal loop: the form is shown (its
// OnShow and OnActivate handlers run and may set ModalResult or press a
// button that does), pending events are handled, and the answer is the
// ModalResult it then has, mrCancel when none.
vcl::TModalResult showModalWithoutScreen(vcl::TForm& form)
{
    form.SetModalResult(vcl::mrNone);
    form.Show();
    QCoreApplication::processEvents();
    const vcl::TModalResult result = form.ModalResult();
    form.Hide();
    return result == vcl::mrNone ? vcl::mrCancel : result;
}

} // namespace

void ScriptBridge::registerScriptMembers()
{
    for (const IndexedList& list : kIndexedLists) {
        pascal::ClassInfo* cls = const_cast<pascal::ClassInfo*>(engine_.findClass(pascal::upper(list.className)));
        const vcl::ClassInfo* info = vcl::findClass(QString::fromStdU16String(list.className));
        const vcl::MethodInfo* method = info ? info->findMethod(QString::fromLatin1(list.method)) : nullptr;
        if (!cls || !method)
            continue;
        cls->addIndexProperty(pascal::ascii(list.method), {u"Integer"}, list.itemType,
                              [this, invoke = method->invoke](pascal::CallContext& c) {
                                  QVariantList args{static_cast<int>(pascal::toInt(c.args[0]))};
                                  return toValue(invoke(static_cast<vcl::TPersistent*>(c.instance), args));
                              });
    }

    if (auto* form = const_cast<pascal::ClassInfo*>(engine_.findClass(u"TFORM")))
        form->addMethod(u"function ShowModal: Integer", [](pascal::CallContext& c) {
            auto& f = *static_cast<vcl::TForm*>(c.instance);
            return pascal::Value::integer(vcl::isHeadless() ? showModalWithoutScreen(f) : f.ShowModal());
        });

    registerMediaPlayer(engine_);
}

} // namespace zentra
