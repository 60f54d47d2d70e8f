// The page's copy of the view mapping every player uses (platform/common/ViewMapping.h, where
// the formulas are written down): where the frame shows in a view of any size, and view pixels
// (origin top-left) to design points (y up) and back. Sizes are {w, h}, boxes {x, y, w, h},
// points [x, y]. A native test runs these against the C++ ones.

/** The frame's box in a view, whole pixels, origin top-left. */
export function letterbox(view, frame) {
  if (view.w <= 0 || view.h <= 0 || frame.w <= 0 || frame.h <= 0) {
    return { x: 0, y: 0, w: Math.max(view.w, 0), h: Math.max(view.h, 0) };
  }
  let w = view.w;
  let h = view.h;
  if (view.w * frame.h <= view.h * frame.w) h = Math.min(Math.round((frame.h * view.w) / frame.w), view.h);
  else w = Math.min(Math.round((frame.w * view.h) / frame.h), view.w);
  return { x: Math.floor((view.w - w) / 2), y: Math.floor((view.h - h) / 2), w, h };
}

/** Frame pixels per view pixel in the box, the larger of the two ways. */
export function framePixelsPerDp(frame, box) {
  if (box.w <= 0 || box.h <= 0) return 1;
  return Math.max(frame.w / box.w, frame.h / box.h);
}

const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);

/** A point of the view; one outside the box lands on its edge. */
export function viewToDesign(p, box, design) {
  if (box.w <= 0 || box.h <= 0) return [0, 0];
  const x = clamp(p[0], box.x, box.x + box.w) - box.x;
  const y = clamp(p[1], box.y, box.y + box.h) - box.y;
  return [x * design.w / box.w, (box.h - y) * design.h / box.h];
}

export function designToView(d, box, design) {
  if (design.w <= 0 || design.h <= 0) return [0, 0];
  return [box.x + d[0] * box.w / design.w, box.y + (design.h - d[1]) * box.h / design.h];
}
