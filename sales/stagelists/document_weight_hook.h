#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace orvel {

class TVEK1Database;

// What a window that shows the weights of one document's rows offers to the
// lists that open it: the rows of one order (offer 0, its list number) or
// one offer (offer 1, its id), with the name shown in the caption.
class DocumentWeightWindow {
public:
    virtual ~DocumentWeightWindow() = default;
    virtual void ShowDocumentWeight(std::int32_t number, const QString& name, std::uint8_t offer) = 0;
};

// How a stage list makes the weight window without depending on the reports:
// the reports register a maker at start-up. The made window is a
// DocumentWeightWindow, owned by owner, which it tells with UM_CHILDCLOSED
// (window id 244) when it closes; older is the module its rows are read on.
using DocumentWeightWindowMaker = std::function<QWidget*(QWidget* owner, TVEK1Database* older)>;

void RegisterDocumentWeightWindow(DocumentWeightWindowMaker maker);
// Empty until the reports have registered.
const DocumentWeightWindowMaker& DocumentWeightWindowFactory();

} // namespace orvel
