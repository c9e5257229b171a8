#pragma once
// The script engine of one report run: the report's own script, every
// expression of its objects compiled once as a function of the program, and
// the report's objects and bands reachable by name. An expression or script
// that does not compile is reported and left out; the rest still runs.
#include "platform/pascal/Engine.h"
#include "platform/report/ReportModel.h"

#include <QString>
#include <QStringList>

namespace report {

class ReportScript {
public:
    // `parent`: an engine whose functions, constants and objects the report sees (may be null).
    explicit ReportScript(pascal::Engine* parent);
    ~ReportScript();

    pascal::Engine& engine() { return engine_; }

    // Script code (already translated) to compile as one function; `owner`
    // and `source` name it in messages. Returns its number for value().
    int addExpression(const QString& code, const QString& owner, const QString& source);
    // Objects and bands the script addresses by name; they must outlive the run.
    void addObject(const QString& name, ObjectPtr* object);
    void addBand(const QString& name, Band* band);

    // Compiles the report script with the expressions and runs its main block.
    // Problems go to `errors`; false only when nothing could be compiled.
    bool build(const QString& scriptText, const QString& fileName, QStringList& errors);

    // The value of an expression; a failure throws pascal::RuntimeError.
    pascal::Value value(int expression);
    bool valid(int expression) const { return expression >= 0 && !expressions_[expression].failed; }
    // Calls an event procedure of the script with the object or band as Sender.
    void callEvent(const QString& procedure, void* sender);
    // The script object of an object or band (as the project script's Sender).
    pascal::Value handleOf(void* instance);

private:
    struct Expression {
        QString code, owner, source;
        bool failed = false;
        std::u16string function; // its name in the program, made once: values are asked for per row
    };
    pascal::Engine engine_;
    std::vector<Expression> expressions_;
    QString program(const QString& head, const QString& main, bool withScript) const;
};

// Registers the report's object classes (TfrxMemoView, TfrxMasterData...)
// with their members on an engine; objects are handed out as ObjectPtr*
// (views), Band* (bands).
void registerReportObjectClasses(pascal::Engine& engine);
// The class a script sees for an object or band of the report.
const pascal::ClassInfo* scriptClassOf(pascal::Engine& engine, const ReportObject& object);
const pascal::ClassInfo* scriptClassOf(pascal::Engine& engine, const Band& band);

// Splits a script's text at its main block: the declarations before it and
// the block itself ("begin ... end."); the whole text is the head when it
// has no main block.
void splitMainBlock(const QString& script, QString& head, QString& main);

} // namespace report
