/*
 * Holds the single weight window maker, in a static made on first use so that a start-up
 * registration finds it whatever the initialisation order.
 */
#include "sales/stagelists/document_weight_hook.h"

#include "core/runs_at_start.h"

namespace orvel {

namespace {
DocumentWeightWindowMaker& WeightWindowMaker() {
    static DocumentWeightWindowMaker maker;
    return maker;
}
} // namespace

ORVEL_RUNS_AT_START void RegisterDocumentWeightWindow(DocumentWeightWindowMaker maker) {
    WeightWindowMaker() = std::move(maker);
}

const DocumentWeightWindowMaker& DocumentWeightWindowFactory() {
    return WeightWindowMaker();
}

} // namespace orvel
