// Draws every widget of the list: panels as filled rectangles, buttons and thumbs from their
// three-piece skins, captions in white (black when lit) through the Windows-1250 text helper.
#include "graphics/bitmap.h"
#include "graphics/cp1250_text.h"
#include "widgets/widget_list.h"

namespace {

constexpr COLORREF SkinKey = 0xFF00FF;
constexpr int CapSize = 10;

// Draws skin images with magenta left out, through one memory DC for the whole pass; each
// image is selected once however many times it is drawn.
class SkinPainter {
public:
    explicit SkinPainter(HDC target) : target_(target) {}
    ~SkinPainter() {
        if (!memory_) return;
        SelectObject(memory_, kept_);
        DeleteDC(memory_);
    }
    SkinPainter(const SkinPainter&) = delete;
    SkinPainter& operator=(const SkinPainter&) = delete;

    void draw(const Bitmap* image, int x, int y) { drawRun(image, x, y, 1, 0, 0); }

    // Draws the image `count` times, the n-th copy at (x + n * stepX, y + n * stepY). Copies of
    // a one-pixel column (row) side by side are the column stretched to the run's width (height),
    // so such a run is drawn in one transfer.
    void drawRun(const Bitmap* image, int x, int y, int count, int stepX, int stepY) {
        if (count <= 0 || !image || !image->bitmapHandle() || !select(image->bitmapHandle())) return;
        int w = image->pixelWidth();
        int h = image->pixelHeight() < 0 ? -image->pixelHeight() : image->pixelHeight();
        if (w == 1 && stepX == 1 && stepY == 0) {
            TransparentBlt(target_, x, y, count, h, memory_, 0, 0, 1, h, SkinKey);
        } else if (h == 1 && stepX == 0 && stepY == 1) {
            TransparentBlt(target_, x, y, w, count, memory_, 0, 0, w, 1, SkinKey);
        } else {
            for (int n = 0; n < count; ++n)
                TransparentBlt(target_, x + n * stepX, y + n * stepY, w, h, memory_, 0, 0, w, h, SkinKey);
        }
    }

private:
    bool select(HBITMAP bitmap) {
        if (!memory_) {
            memory_ = CreateCompatibleDC(target_);
            if (!memory_) return false;
            kept_ = SelectObject(memory_, bitmap);
        } else if (bitmap != selected_) {
            SelectObject(memory_, bitmap);
        }
        selected_ = bitmap;
        return true;
    }

    HDC target_;
    HDC memory_ = nullptr;
    HGDIOBJ kept_ = nullptr;
    HBITMAP selected_ = nullptr;
};

bool IsHighlighted(const Widget& widget, const WidgetLook& look) {
    if (widget.id() == look.litId) return true;
    return widget.kind() == Button && widget.rect().containsStrictly(look.mouseX, look.mouseY);
}

void FillPanel(HDC dc, const Widget& widget) {
    HBRUSH brush = CreateSolidBrush(RGB(widget.red() & 0xFF, widget.green() & 0xFF, widget.blue() & 0xFF));
    if (!brush) return;
    RECT area = widget.rect().toWinRect();
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

// A horizontal three-piece skin: left cap, one middle column per pixel between the caps, right cap.
void DrawHorizontalSkin(SkinPainter& painter, const WidgetSkins& skins, const Rect& r, bool lit) {
    const int form = lit ? 1 : 0;
    painter.draw(skins.buttonLeft[form], r.left(), r.top());
    painter.drawRun(skins.buttonMiddle[form], r.left() + CapSize, r.top(), r.right() - r.left() - 2 * CapSize, 1, 0);
    painter.draw(skins.buttonRight[form], r.right() - CapSize, r.top());
}

void DrawVerticalSkin(SkinPainter& painter, const WidgetSkins& skins, const Rect& r) {
    painter.draw(skins.vThumbTop, r.left(), r.top());
    painter.drawRun(skins.vThumbMiddle, r.left(), r.top() + CapSize, r.bottom() - r.top() - 2 * CapSize, 0, 1);
    painter.draw(skins.vThumbBottom, r.left(), r.bottom() - CapSize);
}

void DrawCaption(HDC dc, const Widget& widget, bool lit) {
    const char* text = widget.text();
    if (!text || !text[0]) return;
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (widget.kind() == Button)
        format |= DT_CENTER;
    else if (widget.kind() != Panel && widget.kind() != Label)
        return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, lit ? RGB(0, 0, 0) : RGB(255, 255, 255));
    RECT area = widget.rect().toWinRect();
    DrawText1250(dc, text, &area, format);
}

}  // namespace

void WidgetList::drawAll(HDC dc, const WidgetLook& look) const {
    SkinPainter painter(dc);
    for (const auto& entry : widgets_) {
        const Widget& widget = *entry;
        if (!widget.visible() || widget.kind() == Hidden) continue;
        const bool lit = IsHighlighted(widget, look);
        switch (widget.kind()) {
        case Panel:
            FillPanel(dc, widget);
            break;
        case Button:
            DrawHorizontalSkin(painter, look.skins, widget.rect(), lit);
            break;
        case HorizontalThumb:
            DrawHorizontalSkin(painter, look.skins, widget.rect(), false);
            break;
        case VerticalThumb:
            DrawVerticalSkin(painter, look.skins, widget.rect());
            break;
        default:
            break;
        }
        DrawCaption(dc, widget, lit);
    }
}
