#pragma once

#include "data/Posting.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <functional>

namespace movements {

// What the integration needs of the program's state, passed in so that batch
// runs and tests choose it.
struct IntegrationSettings
{
    QString company;        // the marker row's company (codigo_empresa)
    bool trailers = false;  // comboio is "S": a towed trailer's tyres run with the tractor
    bool batteries = false; // opcao_km_baterias: the vehicle's batteries run too
};

// The shared globals as the integration form reads them.
IntegrationSettings currentIntegrationSettings();

// Counters of a run, as the form shows them after each row read.
struct IntegrationProgress
{
    int read = 0;    // rows read
    int written = 0; // rows logged (integration) or undone
    QString line;    // the row being processed: vehicle " - " kilometres
};

// The daily kilometre integration: carries the kilometres each vehicle ran on
// one day (its fuelling records) onto the tyres that held its positions during
// that day, logs them in
// PNEINTEG and keeps the last integrated date in PNEPARAM; and its undo.
// Each run is one transaction that first locks the general parameters row of
// company "001", so two workstations never credit or undo one day twice.
class IntegracaoKm : public data::Posting
{
public:
    using ProgressHandler = std::function<void(const IntegrationProgress&)>;

    IntegracaoKm(db::Database& db, const IntegrationSettings& settings, ProgressHandler progress = {});

    // Greatest date of the log; invalid when nothing was ever integrated.
    QDate lastDate();
    bool isIntegrated(const QDate& day);

    // Integrates the day after the last integrated one (any day while the log
    // is empty). Throws Refusal when the day is integrated already or is not
    // the next one, db::Error when a statement fails; either leaves nothing.
    IntegrationProgress integrate(const QDate& day);
    // Takes the kilometres of the last integrated day off the tyres that held
    // the vehicles' positions during it, as the integration gave them, and
    // deletes its log. Throws Refusal for a day that is not integrated or not
    // the last one.
    IntegrationProgress undo(const QDate& day);

    static QString integratedText();                // "Integração nesta data já efetuada !"
    static QString nextDateText(const QDate& next); // "Próxima data deveria ser dd/mm/yyyy"
    static QString notIntegratedText();
    static QString onlyLastText(const QDate& last);
    static QString missingParametersText();
    static QString sequenceFullText();

private:
    void lockParameters();
    void report(IntegrationProgress& progress, const QString& vehicle, db::Fixed km);
    void credit(const QDate& day, int sign);

    IntegrationSettings m_settings;
    ProgressHandler m_progress;
};

} // namespace movements
