#include "sales/stagelists/document_weight_hook.h"

namespace orvel {

namespace {
DocumentWeightWindowMaker& WeightWindowMaker() {
    static DocumentWeightWindowMaker maker;
    return maker;
}
} // namespace

void RegisterDocumentWeightWindow(DocumentWeightWindowMaker maker) {
    WeightWindowMaker() = std::move(maker);
}

const DocumentWeightWindowMaker& DocumentWeightWindowFactory() {
    return WeightWindowMaker();
}

} // namespace orvel
