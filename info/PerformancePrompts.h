// The two hidden prompts of the About window that set the performance
// values of section "DirectX": the frame threshold of the performance log
// ("DX_WriteLog", 0 switches the log off) and the on-screen frame-rate
// display ("DX_ShowFPS", 1 or 0). An empty answer or Cancel stores nothing.
#pragma once

class QWidget;

namespace ruvo {

// Asks for the log's frame threshold and stores the answer's leading number
// rounded to a whole number (0 when it has none). 0 also switches the
// frame-rate display off.
void PromptPerformanceLog(QWidget* parent);

// Asks whether to show the frame rate: 1 switches it on (and the log on at
// a threshold of 100 frames); any other number switches it off.
void PromptFrameRateDisplay(QWidget* parent);

}  // namespace ruvo
