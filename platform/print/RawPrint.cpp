/*
 * Sends a text file's lines to a printer, either written straight to a device or piped to a
 * spooler process. printRaw first builds the whole job in memory, so a file that cannot be read
 * sends nothing, then takes one of the two routes. Both turn a failure into text::IoError; a
 * normal return means the bytes were written out or the spooler exited with code 0.
 */
#include "platform/print/RawPrint.h"

#include "platform/text/TextFile.h"

#include <QFile>
#include <QProcess>

namespace print {

namespace {

constexpr int spoolerTimeoutMs = 60000;

void writeToDevice(const QString& device, const QByteArray& bytes)
{
    QFile port(device);
    if (!port.open(QIODevice::WriteOnly))
        throw text::IoError(
            QStringLiteral("Não foi possível abrir a impressora %1: %2").arg(device, port.errorString()));
    // QFile buffers what it is given, so a device error may show only at the flush.
    const bool written = port.write(bytes) == bytes.size() && port.flush();
    if (!written)
        throw text::IoError(
            QStringLiteral("Erro ao enviar para a impressora %1: %2").arg(device, port.errorString()));
    port.close();
}

void sendToSpooler(const QString& spooler, const QString& title, const QByteArray& bytes)
{
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!title.isEmpty())
        arguments << QStringLiteral("-t") << title;
    QProcess process;
    process.start(spooler, arguments);
    if (!process.waitForStarted())
        throw text::IoError(QStringLiteral("Não foi possível iniciar o spooler de impressão %1: %2")
                                .arg(spooler, process.errorString()));
    process.write(bytes);
    // End of input tells the spooler the job is complete; one that reads to the end would
    // otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(spoolerTimeoutMs)) {
        process.kill();
        // Reaps the killed process before the QProcess is destroyed.
        process.waitForFinished();
        throw text::IoError(QStringLiteral("O spooler de impressão %1 não respondeu.").arg(spooler));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The spooler's own message when it wrote one, otherwise its exit code.
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw text::IoError(
            QStringLiteral("O spooler de impressão %1 recusou o trabalho: %2")
                .arg(spooler, reason.isEmpty() ? QStringLiteral("código de saída %1").arg(process.exitCode())
                                               : reason));
    }
}

} // namespace

void printRaw(const QString& path, const QString& title, const RawTarget& target)
{
    const QByteArray file = text::readFileBytes(path);
    QByteArray bytes;
    for (QByteArrayView line : text::splitLines(file)) {
        bytes.append(line);
        bytes.append("\r\n", 2);
    }
    if (target.device.isEmpty())
        sendToSpooler(target.spooler, title, bytes);
    else
        writeToDevice(target.device, bytes);
}

} // namespace print
