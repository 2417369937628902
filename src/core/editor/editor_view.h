#pragma once

#include "texts/text.h"

#include <string>

namespace vnovla::platform {
struct Picture;
}

namespace vnovla::editor {

class EditorPresenter;

// The preview box holds a large icon at its own size.
inline constexpr int kPreviewPixels = 32;

// How the button editor ends.
enum class EditorOutcome {
    Saved,
    Cancelled,
};

// What the button editor window shows. The presenter decides; the window only renders, and
// setting a field from here does not report it back as a change by the user.
class EditorView
{
public:
    virtual ~EditorView() = default;

    virtual void setCaption(const texts::Text& caption) = 0;
    virtual void showPath(const std::string& text) = 0;             // TxtPath
    virtual void showTooltip(const std::string& text) = 0;          // TxtToll
    virtual void showIconFile(const std::string& text) = 0;         // TIcPath
    virtual void showIconIndex(int index) = 0;                      // ScrIcon
    virtual void setOkEnabled(bool enabled) = 0;                    // BtOK
    virtual void showPreview(const platform::Picture& picture) = 0; // PicIcon; empty clears it
    // The size of the picture showPreview() draws at full size, in the screen's pixels: more
    // than kPreviewPixels where the screen has more pixels than logical points.
    virtual int previewPixels() const { return kPreviewPixels; }
    // Gives the keyboard focus back to the dialog after a file dialog closed.
    virtual void focusDialog() = 0;
    // Ends the modal dialog.
    virtual void finish(EditorOutcome outcome) = 0;
};

// The button editor's window as the launcher opens it: the view, run modally over the
// presenter built on it, to which its controls report until it closes.
class EditorWindow : public EditorView
{
public:
    virtual void run(EditorPresenter& presenter) = 0;
};

} // namespace vnovla::editor
