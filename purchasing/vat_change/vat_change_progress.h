#pragma once

#include <QString>
#include <QStringList>

namespace orvel {

// What a VAT-change run tells its progress window and asks of it.
class VatChangeProgress {
public:
    virtual ~VatChangeProgress() = default;
    // A pass begins: the meter at 0 under the caption.
    virtual void Start(const QString& caption) = 0;
    // After each record: done of count (the meter shows done x 100 / count).
    virtual void Advance(int done, int count) = 0;
    // Lets pending events through and says whether the user cancelled.
    virtual bool Cancelled() = 0;
};

// A progress that shows nothing and is never cancelled.
class SilentVatChangeProgress : public VatChangeProgress {
public:
    void Start(const QString&) override {}
    void Advance(int, int) override {}
    bool Cancelled() override { return false; }
};

// The outcome of a run over documents: each document is changed in its own
// transaction, so a document that fails is left as it was and the run goes
// on with the next one.
struct VatChangeDocumentsResult {
    int changed = 0;
    bool cancelled = false;
    // One line per document that could not be changed: what it is and why.
    QStringList failed;
    // Set when something outside any one document ended the run (a stage
    // table that cannot be read): the text of that failure and the caption
    // of the stage or state being processed.
    QString stoppedBy;
    QString stoppedAt;
};

// The one message at the end of a run of document steps; empty when every
// document was changed and nothing stopped the run.
QString VatChangeDocumentsMessage(const VatChangeDocumentsResult& result);

} // namespace orvel
