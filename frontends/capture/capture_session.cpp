#include "frontends/capture/capture_session.h"

#include <iostream>

#include "frontends/capture/dump_files.h"
#include "frontends/common/host_time.h"

namespace capture {

CaptureSession::CaptureSession(const CaptureOptions& options, const std::filesystem::path& pictureFolder)
    : options_(options),
      machine_(std::make_unique<pc::Machine>(
          pc::MachineConfig{options.startTime.value_or(frontend::HostTimeOfDay())})) {
  machine_->SetObserver(this);
  machine_->files().SetCurrentDirectory(pictureFolder);
  if (options.traceFile) {
    trace_.open(*options.traceFile);
    if (!trace_) throw std::runtime_error("cannot write the trace file " + options.traceFile->string());
    machine_->SetTrace([this](const pc::TraceEvent& e) { trace_ << pc::FormatTraceLine(e) << '\n'; });
  }
}

int CaptureSession::Run() {
  int status = 0;
  intro::Show show(*machine_);
  show_ = &show;
  try {
    status = show.Run();
  } catch (const Stopped&) {
    std::cerr << "boh-intro-capture: the show still ran after wait " << options_.until << "; stopped it\n";
    status = kStoppedExitStatus;
  }
  show_ = nullptr;
  trace_.flush();
  WriteEndFiles(*machine_, options_.outDir);
  return status;
}

void CaptureSession::RetraceWaitReturned(pc::Machine& machine, std::uint64_t wait) {
  const auto [first, last] = options_.keys.equal_range(wait);
  for (auto it = first; it != last; ++it) machine.ApplyKeyEvent(it->second);
  if (options_.DumpsAt(wait)) WriteDump(machine, show_->state(), wait, options_.outDir);
  if (wait >= options_.until) throw Stopped{};
}

void CaptureSession::StandardOutput(std::string_view text) {
  std::cout << text << std::flush;
}

}  // namespace capture
