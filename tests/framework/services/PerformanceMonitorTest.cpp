#include "ServicesFixture.h"
#include "framework/services/FrameTimingRecorder.h"
#include "framework/services/InvariantText.h"

class PerformanceMonitorTest : public ServicesTest {
  protected:
    Fw::PerformanceMonitor& Monitor(bool manual = true) {
        UseSettings(R"(["PerformanceMonitor"])");
        Fw::Context& context = CreateContext();
        recorder = &Fw::FrameTimingRecorder::Of(h.world());
        recorder->SetManual(manual);
        return *context.PerformanceMonitor();
    }
    void Frame(double cpu, double gpu = 0.0) {
        recorder->Push({cpu, gpu});
        h.Step();
    }
    Fw::FrameTimingRecorder* recorder = nullptr;
};

TEST_F(PerformanceMonitorTest, TheMeanCoversTheSeededZeroUntilTenSamplesAreTaken) {
    auto& monitor = Monitor();
    EXPECT_EQ(monitor.AverageFrameTime(), 0.0f);
    EXPECT_EQ(monitor.FPS(), 0.0f);
    Frame(20.0, 3.5);
    EXPECT_EQ(monitor.sampleCountHeld(), 2u);
    EXPECT_FLOAT_EQ(monitor.AverageFrameTime(), 10.0f);
    EXPECT_FLOAT_EQ(monitor.FPS(), 100.0f);
    EXPECT_FLOAT_EQ(monitor.CpuFrameTime(), 20.0f);
    EXPECT_FLOAT_EQ(monitor.GpuFrameTime(), 3.5f);
    for (int i = 0; i < 11; ++i) Frame(16.0);
    EXPECT_EQ(monitor.sampleCountHeld(), 10u);
    EXPECT_FLOAT_EQ(monitor.AverageFrameTime(), 16.0f) << "the initial 0 is gone";
    EXPECT_FLOAT_EQ(monitor.FPS(), 62.5f);
}

TEST_F(PerformanceMonitorTest, WithoutFrameTimingsNothingChanges) {
    auto& monitor = Monitor();
    h.Step(5);
    EXPECT_EQ(monitor.sampleCountHeld(), 1u);
    EXPECT_EQ(monitor.FPS(), 0.0f);
    EXPECT_EQ(monitor.CpuFrameTime(), 0.0f);
}

TEST_F(PerformanceMonitorTest, TheHostClockGivesTheCpuTimeOfFinishedFrames) {
    auto& monitor = Monitor(false);
    h.Step(4);
    EXPECT_GE(monitor.sampleCountHeld(), 3u) << "one sample per frame after the first";
    EXPECT_GT(monitor.CpuFrameTime(), 0.0f);
    EXPECT_EQ(monitor.GpuFrameTime(), 0.0f);
    EXPECT_GT(monitor.UsedMemory(), 1.0f) << "the process uses more than a mebibyte";
}

TEST_F(PerformanceMonitorTest, MemoryIsMebibytesAtKibibyteResolution) {
    EXPECT_EQ(Fw::PerformanceMonitor::ToMebibytes(1610612736ull), 1536.0f);
    EXPECT_EQ(Fw::PerformanceMonitor::ToMebibytes(1000000ull), 0.953125f);
    EXPECT_EQ(Fw::PerformanceMonitor::ToMebibytes(1023ull), 0.0f);
}

TEST_F(PerformanceMonitorTest, TheLogDataHasSixEntriesInOrderWithInvariantNumbers) {
    auto& monitor = Monitor();
    monitor.SetMemorySources([] { return 1610612736ull; }, [] { return 1000000ull; });
    Frame(20.0, 1.25);
    Fw::EventData data = monitor.MakePerformanceLogData();
    const std::vector<Fw::EventData::Entry> expected = {{"fps", "100"},
                                                        {"cpu_frame_ms", "20"},
                                                        {"gpu_frame_ms", "1.25"},
                                                        {"average_frame_ms", "10"},
                                                        {"used_memory_mb", "1536"},
                                                        {"unused_memory_mb", "0.953125"}};
    EXPECT_EQ(data.entries(), expected);
}

TEST(InvariantTextTest, FloatsUseTheShortestRoundTripWithAPoint) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{62.5f, "62.5"},       {0.1f, "0.1"},     {16.0f, "16"},
                          {1e20f, "1e+20"},      {-0.25f, "-0.25"}, {1.0f / 3.0f, "0.33333334"},
                          {std::nanf(""), "NaN"}};
    for (const auto& c : cases) EXPECT_EQ(Fw::InvariantText::Float(c.value), c.text);
    EXPECT_EQ(Fw::InvariantText::Integer(-1234567), "-1234567");
}

TEST(InvariantTextTest, TheDeviceLanguageDoesNotChangeTheSeparator) {
    const std::locale previous = std::locale::global(std::locale::classic());
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        try {
            std::locale::global(std::locale(name));
            switched = true;
            break;
        } catch (const std::runtime_error&) {
        }
    }
    EXPECT_EQ(Fw::InvariantText::Float(0.5f), "0.5");
    EXPECT_EQ(Fw::InvariantText::Float(12345.5f), "12345.5");
    std::locale::global(previous);
    if (!switched) GTEST_SKIP() << "no comma-decimal locale is installed";
}
