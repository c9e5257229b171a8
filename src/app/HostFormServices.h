#pragma once
// What project forms ask of the runtime, answered from the table catalogue,
// the database and the host's list of forms.
#include "forms/FormServices.h"

#include <QList>

namespace zentra {

class HostFormServices : public forms::FormServices {
public:
    explicit HostFormServices(const QList<forms::TAForm*>& forms) : forms_(forms) {}

    bool fieldExists(const QString& table, const QString& field) override;
    bool isRequiredField(const QString& table, const QString& field) override;
    int nextCounterValue(const QString& table, int beginValue) override;
    // The form whose name is exactly `name`.
    forms::TAForm* findFormByName(const QString& name) override;

private:
    const QList<forms::TAForm*>& forms_;
};

} // namespace zentra
