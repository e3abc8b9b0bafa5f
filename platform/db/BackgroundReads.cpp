#include "platform/db/BackgroundReads.h"

#include "platform/db/Moment.h"

namespace db {

bool BackgroundReads::possible(const Database& db)
{
    return canReadBeside(db);
}

BackgroundReads::BackgroundReads(const Database& db) : m_reader(readingBeside(db))
{
    if (!m_reader)
        throw Error(QStringLiteral("Não é possível ler numa segunda conexão com o banco de dados."));
}

BackgroundReads::~BackgroundReads()
{
    // A reader of the run's moment goes back to it settled; one of its own
    // drops its reads and waits for the one under way as it closes.
    m_reader->settle();
}

void BackgroundReads::queue(std::function<void(Database* db, const QString& error)> job)
{
    m_reader->queue(std::move(job));
}

} // namespace db
