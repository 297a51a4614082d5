#pragma once

// The paint device a job's pages are drawn on: it passes every drawing on to
// the PDF writer, but begins the page that follows a page end only when
// something is drawn on it. A PDF writer always writes out the page it is on
// when the painting ends, so beginning the next page at once would leave every
// document with a blank page after its last one. A page that is ended with
// nothing drawn on it, between two others, is kept as the blank page it is.
//
// It does not own the writer and knows nothing of spool files or jobs.

#include <QPaintDevice>

#include <memory>

class QPaintEngine;
class QPdfWriter;

class DeferredPageDevice final : public QPaintDevice {
public:
    explicit DeferredPageDevice(QPdfWriter& writer);
    ~DeferredPageDevice() override;
    DeferredPageDevice(const DeferredPageDevice&) = delete;
    DeferredPageDevice& operator=(const DeferredPageDevice&) = delete;

    QPaintEngine* paintEngine() const override;

    // Ends the page being drawn; the next one begins with the first drawing.
    void EndPage();
    // False once the writer refused to begin a page.
    bool PagesBegun() const { return !PageRefused; }
    // Begins the page held back, if any, before drawing on it.
    void BeginHeldPage();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPdfWriter& Writer;
    std::unique_ptr<QPaintEngine> Engine;
    bool PageHeld = false;
    bool PageRefused = false;
};
