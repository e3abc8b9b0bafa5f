/*
 * Locks the parameter row by selecting it with the dialect's lock suffix, and reports whether it
 * was found.
 */
#include "movements/common/GeneralParameters.h"

namespace movements {

bool lockGeneralParameters(db::Database& db)
{
    db::Query q(db,
                QStringLiteral("SELECT P_EMP FROM PNEPARAM WHERE P_EMP = '001'") + db.dialect().lockSuffix());
    q.exec();
    const bool found = q.next();
    q.close();
    return found;
}

} // namespace movements
