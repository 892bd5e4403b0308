/*
 * Gives a notice its closing button, whose callback holds the frame by reference, so the frame
 * must outlive it.
 */
#include "progression/dialogs/ChainNotice.hpp"

namespace ChainNotice {

DrawUtility::ButtonPtr addCloseButton(DialogFrame& frame, const std::string& text, double y) {
    return DialogKit::addBlackButton(frame, text, y, [&frame] { frame.close(); });
}

} // namespace ChainNotice
