// Mail retrieval for scripts: TIdPOP3 reads a mailbox, TIdMessage holds one
// message with its headers, body and parts (TIdText, TIdAttachment).
#include "script/functions/FunctionFamilies.h"

#include "platform/rtl/StringList.h"
#include "script/MailParts.h"
#include "script/Pop3Client.h"

#include <QFile>

#include <memory>

namespace zentra::functions {

namespace {

using pascal::CallContext;
using pascal::Value;

struct ScriptPop3 : rtl::TObject {
    Pop3Client client;
};

struct ScriptMessagePart : rtl::TObject, std::enable_shared_from_this<ScriptMessagePart> {
    MailPart part;
    rtl::TStringList body;
};

struct ScriptEmailAddress : rtl::TObject {
    QString text;
    QString address() const
    {
        const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
        const qsizetype close = text.lastIndexOf(QLatin1Char('>'));
        return open >= 0 && close > open ? text.mid(open + 1, close - open - 1).trimmed() : text.trimmed();
    }
    QString name() const
    {
        const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
        QString n = open >= 0 ? text.left(open).trimmed() : QString();
        if (n.size() >= 2 && n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')))
            n = n.mid(1, n.size() - 2);
        return n;
    }
};

struct ScriptMessage;

struct ScriptMessageParts : rtl::TObject {
    ScriptMessage* message = nullptr;
};

struct ScriptMessage : rtl::TObject, std::enable_shared_from_this<ScriptMessage> {
    ReceivedMail mail;
    rtl::TStringList body;
    ScriptEmailAddress from;
    ScriptMessageParts partList;
    std::vector<std::shared_ptr<ScriptMessagePart>> parts;

    void assign(ReceivedMail received)
    {
        mail = std::move(received);
        from.text = mail.from;
        body.SetText(mail.body.toStdU16String());
        parts.clear();
        for (const MailPart& p : mail.parts) {
            auto part = std::make_shared<ScriptMessagePart>();
            part->part = p;
            part->body.SetText(p.text.toStdU16String());
            parts.push_back(std::move(part));
        }
    }
};

// An object living inside a message or part, handed out with a share of
// its holder so it stays valid while the script holds it.
template <class Holder>
Value inner(pascal::Engine& engine, Holder& holder, rtl::TObject* object, const char16_t* className)
{
    pascal::HandleTable& handles = engine.handles();
    if (const uint32_t handle = handles.find(object))
        return Value::object(handle);
    return Value::object(handles.add(object, engine.findClass(pascal::upper(className)),
                                     std::shared_ptr<void>(holder.shared_from_this(), object)));
}

template <class F>
auto mailCall(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Pop3Error& e) {
        throw pascal::ScriptError(e.what(), "EIdReplyRFCError");
    }
}

using Getter = pascal::PropGetter;
using Setter = pascal::PropSetter;

void textProperty(pascal::ClassInfo& cls, const char16_t* name, QString Pop3Client::*field)
{
    cls.addProperty(
        name, u"String",
        [field](void* i, const pascal::ClassInfo*, const std::u16string&) {
            return Value::str((functions::self<ScriptPop3>(i).client.*field).toStdU16String());
        },
        [field](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            functions::self<ScriptPop3>(i).client.*field = QString::fromStdU16String(pascal::toStr(v));
        });
}

void registerPop3(pascal::Engine& engine)
{
    pascal::ClassInfo& cls = engine.addClass(u"TIdPOP3", u"TObject");
    cls.addConstructor(u"constructor Create(AOwner: TComponent)",
                       [](CallContext& c) { return newScriptObject(c, std::make_shared<ScriptPop3>()); });
    textProperty(cls, u"Host", &Pop3Client::host);
    textProperty(cls, u"Username", &Pop3Client::username);
    textProperty(cls, u"Password", &Pop3Client::password);
    cls.addProperty(
        u"Port", u"Integer",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::integer(functions::self<ScriptPop3>(i).client.port); },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            functions::self<ScriptPop3>(i).client.port = int(pascal::toInt(v));
        });
    cls.addProperty(
        u"UseTLS", u"Boolean",
        [](void* i, const pascal::ClassInfo*, const std::u16string&) { return Value::boolean(functions::self<ScriptPop3>(i).client.useTls); },
        [](void* i, const pascal::ClassInfo*, const std::u16string&, const Value& v) {
            functions::self<ScriptPop3>(i).client.useTls = pascal::toBool(v);
        });
    cls.addMethod(u"procedure Connect", [](CallContext& c) {
        mailCall([&] { functions::self<ScriptPop3>(c.instance).client.connect(); });
        return Value();
    });
    cls.addMethod(u"procedure Disconnect", [](CallContext& c) {
        functions::self<ScriptPop3>(c.instance).client.disconnect();
        return Value();
    });
    cls.addMethod(u"function Connected: boolean",
                  [](CallContext& c) { return Value::boolean(functions::self<ScriptPop3>(c.instance).client.connected()); });
    cls.addMethod(u"function CheckMessages: longint", [](CallContext& c) {
        return Value::integer(mailCall([&] { return functions::self<ScriptPop3>(c.instance).client.checkMessages(); }));
    });
    for (const bool headersOnly : {false, true}) {
        const char16_t* declaration = headersOnly
                                          ? u"function RetrieveHeader(const MsgNum: Integer; AMsg: TIdMessage): boolean"
                                          : u"function Retrieve(const MsgNum: Integer; AMsg: TIdMessage): boolean";
        cls.addMethod(declaration, [headersOnly](CallContext& c) {
            auto& message = libraryObject<ScriptMessage>(c, 1, u"TIDMESSAGE");
            const QByteArray raw = mailCall(
                [&] { return functions::self<ScriptPop3>(c.instance).client.retrieve(int(integer(c, 0)), headersOnly); });
            message.assign(ParseMail(raw, headersOnly));
            return Value::boolean(true);
        });
    }
    cls.addMethod(u"function Delete(const MsgNum: Integer): boolean", [](CallContext& c) {
        mailCall([&] { functions::self<ScriptPop3>(c.instance).client.remove(int(integer(c, 0))); });
        return Value::boolean(true);
    });
    cls.addMethod(u"function RetrieveMsgSize(const MsgNum: Integer): Integer", [](CallContext& c) {
        return Value::integer(mailCall([&] { return functions::self<ScriptPop3>(c.instance).client.messageSize(int(integer(c, 0))); }));
    });
}

void registerMessage(pascal::Engine& engine)
{
    pascal::ClassInfo& address = engine.addClass(u"TIdEmailAddressItem", u"TObject");
    address.addProperty(u"Text", u"String", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::str(functions::self<ScriptEmailAddress>(i).text.toStdU16String());
    });
    address.addProperty(u"Address", u"String", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::str(functions::self<ScriptEmailAddress>(i).address().toStdU16String());
    });
    address.addProperty(u"Name", u"String", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::str(functions::self<ScriptEmailAddress>(i).name().toStdU16String());
    });

    pascal::ClassInfo& part = engine.addClass(u"TIdMessagePart", u"TObject");
    part.addProperty(u"ContentType", u"String", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::str(functions::self<ScriptMessagePart>(i).part.contentType.toStdU16String());
    });
    part.addProperty(u"FileName", u"String", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::str(functions::self<ScriptMessagePart>(i).part.fileName.toStdU16String());
    });
    part.addProperty(u"CharSet", u"String", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::str(functions::self<ScriptMessagePart>(i).part.charset.toStdU16String());
    });
    pascal::ClassInfo& textPart = engine.addClass(u"TIdText", u"TIdMessagePart");
    textPart.addProperty(u"Body", u"TStrings", [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        auto& p = functions::self<ScriptMessagePart>(i);
        return inner(engine, p, &p.body, u"TStringList");
    });
    pascal::ClassInfo& attachment = engine.addClass(u"TIdAttachment", u"TIdMessagePart");
    attachment.addMethod(u"procedure SaveToFile(const FileName: string)", [](CallContext& c) {
        const QString fileName = text(c, 0);
        QFile file(fileName);
        const QByteArray& data = functions::self<ScriptMessagePart>(c.instance).part.data;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
            throw pascal::ScriptError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()).toStdString(),
                                      "EFCreateError");
        return Value();
    });

    pascal::ClassInfo& list = engine.addClass(u"TIdMessageParts", u"TObject");
    list.addProperty(u"Count", u"Integer", [](void* i, const pascal::ClassInfo*, const std::u16string&) {
        return Value::integer(qint64(functions::self<ScriptMessageParts>(i).message->parts.size()));
    });
    list.addDefaultProperty(u"Items", {u"Integer"}, u"TIdMessagePart", [&engine](CallContext& c) {
        ScriptMessage& message = *functions::self<ScriptMessageParts>(c.instance).message;
        const qint64 index = integer(c, 0);
        if (index < 0 || index >= qint64(message.parts.size()))
            throw pascal::ScriptError(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString(), "EListError");
        ScriptMessagePart* p = message.parts[size_t(index)].get();
        return inner(engine, *p, p, p->part.attachment ? u"TIdAttachment" : u"TIdText");
    });

    pascal::ClassInfo& cls = engine.addClass(u"TIdMessage", u"TObject");
    cls.addConstructor(u"constructor Create(AOwner: TComponent)", [](CallContext& c) {
        auto message = std::make_shared<ScriptMessage>();
        message->partList.message = message.get();
        return newScriptObject(c, message);
    });
    cls.addMethod(u"procedure Clear", [](CallContext& c) {
        functions::self<ScriptMessage>(c.instance).assign(ReceivedMail());
        return Value();
    });
    const struct {
        const char16_t* name;
        QString ReceivedMail::*field;
    } headers[] = {
        {u"Subject", &ReceivedMail::subject}, {u"Date", &ReceivedMail::date},         {u"MsgId", &ReceivedMail::messageId},
        {u"ContentType", &ReceivedMail::contentType}, {u"RecipientsText", &ReceivedMail::to}, {u"CCListText", &ReceivedMail::cc},
    };
    for (const auto& h : headers)
        cls.addProperty(h.name, u"String", [field = h.field](void* i, const pascal::ClassInfo*, const std::u16string&) {
            return Value::str((functions::self<ScriptMessage>(i).mail.*field).toStdU16String());
        });
    cls.addProperty(u"From", u"TIdEmailAddressItem", [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        ScriptMessage& m = functions::self<ScriptMessage>(i);
        return inner(engine, m, &m.from, u"TIdEmailAddressItem");
    });
    cls.addProperty(u"Body", u"TStrings", [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        ScriptMessage& m = functions::self<ScriptMessage>(i);
        return inner(engine, m, &m.body, u"TStringList");
    });
    cls.addProperty(u"MessageParts", u"TIdMessageParts", [&engine](void* i, const pascal::ClassInfo*, const std::u16string&) {
        ScriptMessage& m = functions::self<ScriptMessage>(i);
        return inner(engine, m, &m.partList, u"TIdMessageParts");
    });
}

} // namespace

void registerMailClasses(pascal::Engine& engine)
{
    registerMessage(engine);
    registerPop3(engine);
}

} // namespace zentra::functions
