#pragma once

// The About box: the program's icon at the top left, the version, the title in
// a larger sans-serif font inside a black frame, a few lines on what the program
// does, and OK. It changes nothing.
//
// It makes its two drawing objects itself when it is set up, the icon picture and
// the title font, and they go with it.

#include "platform/dialog/dialog.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi.h"

class AboutDialog final : public Dialog {
public:
    static constexpr int VersionText = 101;
    static constexpr int TitleText = 114;

    explicit AboutDialog(QWidget* parent);

protected:
    void SetupWindow() override;
    void Paint(DeviceContext& dc) override;

private:
    Bitmap Icon;
    Font Title;
};

// The title font for a system font of that cell height: half as high again, the
// Swiss family, face "Arial".
LogFont TitleFontDescription(int systemFontHeight);
