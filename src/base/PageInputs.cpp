#include "base/PageInputs.h"

namespace kovrex {

QString PageInputs::text(const QString &objectName) const
{
    return texts.value(objectName);
}

bool PageInputs::isChecked(const QString &objectName) const
{
    return checks.value(objectName, false);
}

int PageInputs::itemIndex(const QString &objectName) const
{
    return items.value(objectName, -1);
}

} // namespace kovrex
