// GPU time of the frame's passes from Direct3D 11 timestamp queries, read a few frames late so
// that reading never waits for the GPU.

#include "platform/gpu.h"
#include "platform/win32/gpu_internal.h"

namespace {

// Times each pass with a pair of timestamp queries and stores the difference in milliseconds. Sets
// of queries are used in rotation: the first timed pass of a frame collects what its set recorded
// on the last turn and opens the disjoint interval, which gpuFinishTimerFrame closes before moving
// on. Passes cannot nest, as GpuDevice holds a single activePass.
bool createQuery(ID3D11Device* device, D3D11_QUERY kind, ID3D11Query*& query) {
  if (query != nullptr) return true;
  const D3D11_QUERY_DESC description{kind, 0};
  return SUCCEEDED(device->CreateQuery(&description, &query));
}

bool ready(ID3D11DeviceContext* context, ID3D11Query* query, void* data, UINT size) {
  // A pending result gives S_FALSE, which SUCCEEDED would accept, so only S_OK counts as ready.
  return context->GetData(query, data, size, D3D11_ASYNC_GETDATA_DONOTFLUSH) == S_OK;
}

// The results of the frame issued gpuTimerFrames frames ago; what is not ready yet keeps the
// previous value.
void readFrame(GpuDevice& device, GpuTimerFrame& frame) {
  D3D11_QUERY_DATA_TIMESTAMP_DISJOINT interval{};
  if (frame.disjoint == nullptr || !ready(device.context, frame.disjoint, &interval, sizeof interval)) return;
  for (std::size_t pass = 0; pass < frame.issued.size(); ++pass) {
    if (!frame.issued[pass]) continue;
    // Cleared before the timestamps are read, so a pass whose result is late is dropped and not
    // tried again.
    frame.issued[pass] = false;
    UINT64 begin = 0, end = 0;
    // A disjoint interval means the GPU clock was not steady, so its ticks cannot be compared.
    if (interval.Disjoint || interval.Frequency == 0 || !ready(device.context, frame.begin[pass], &begin, sizeof begin) ||
        !ready(device.context, frame.end[pass], &end, sizeof end)) {
      continue;
    }
    // Ticks divided by ticks per second: 50,000 ticks at 25,000,000 per second are 2 ms.
    device.passMilliseconds[pass] = static_cast<double>(end - begin) * 1000.0 / static_cast<double>(interval.Frequency);
  }
}

bool openFrame(GpuDevice& device, GpuTimerFrame& frame) {
  if (frame.open) return true;
  if (!createQuery(device.device, D3D11_QUERY_TIMESTAMP_DISJOINT, frame.disjoint)) return false;
  // Has to come before Begin, which starts the query afresh and discards its earlier result.
  readFrame(device, frame);
  device.context->Begin(frame.disjoint);
  frame.open = true;
  return true;
}

}  // namespace

void gpuBeginPass(GpuDevice* device, int pass) {
  if (pass < 0 || pass >= gpuPassSlots) return;
  GpuTimerFrame& frame = device->timers[static_cast<std::size_t>(device->timerFrame)];
  const auto slot = static_cast<std::size_t>(pass);
  if (!openFrame(*device, frame) || !createQuery(device->device, D3D11_QUERY_TIMESTAMP, frame.begin[slot]) ||
      !createQuery(device->device, D3D11_QUERY_TIMESTAMP, frame.end[slot])) {
    return;
  }
  // A timestamp query has no Begin; End is the call that records the time, here for the start of
  // the pass.
  device->context->End(frame.begin[slot]);
  device->activePass = pass;
}

void gpuEndPass(GpuDevice* device) {
  // Covers a pass that gpuBeginPass turned down, which leaves no pass active.
  if (device->activePass < 0) return;
  const auto slot = static_cast<std::size_t>(device->activePass);
  GpuTimerFrame& frame = device->timers[static_cast<std::size_t>(device->timerFrame)];
  device->context->End(frame.end[slot]);
  frame.issued[slot] = true;
  device->activePass = -1;
}

double gpuPassMilliseconds(GpuDevice* device, int pass) {
  return pass >= 0 && pass < gpuPassSlots ? device->passMilliseconds[static_cast<std::size_t>(pass)] : 0.0;
}

void gpuFinishTimerFrame(GpuDevice& device) {
  GpuTimerFrame& frame = device.timers[static_cast<std::size_t>(device.timerFrame)];
  // A frame without timed passes never began its interval, yet the rotation still advances.
  if (frame.open) device.context->End(frame.disjoint);
  frame.open = false;
  device.timerFrame = (device.timerFrame + 1) % gpuTimerFrames;
}

void gpuReleaseTimers(GpuDevice& device) {
  for (GpuTimerFrame& frame : device.timers) {
    for (ID3D11Query*& query : frame.end) releaseCom(query);
    for (ID3D11Query*& query : frame.begin) releaseCom(query);
    releaseCom(frame.disjoint);
  }
}
