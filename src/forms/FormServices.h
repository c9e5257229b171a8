#pragma once
// What project forms ask of the rest of the runtime: the table catalogue,
// the record counter and the list of open forms. The host installs one
// implementation at start-up; without one, forms behave as if no table
// declared anything (no field exists, nothing is required, counters start
// at their begin value).
#include <QString>

namespace zentra::forms {

class TAForm;

class FormServices {
public:
    virtual ~FormServices() = default;
    virtual bool fieldExists(const QString& table, const QString& field) = 0;
    virtual bool isRequiredField(const QString& table, const QString& field) = 0;
    virtual int nextCounterValue(const QString& table, int beginValue) = 0;
    virtual TAForm* findFormByName(const QString& name) = 0;
};

FormServices* formServices();
void setFormServices(FormServices* services);

} // namespace zentra::forms
