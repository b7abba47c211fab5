// The interactive map of one similarity use. It reads the network from the
// JSON block "map-data" (and the word statistics, when the run wrote them, from
// "word-statistics") and draws it on a canvas: the layout, colours and links
// of the network picture, with pan and zoom, labels that never overlap,
// search, a details panel, filters and deep links (#word=LABEL).
"use strict";
(function () {
  const data = JSON.parse(document.getElementById("map-data").textContent);
  const statistics = JSON.parse(document.getElementById("word-statistics").textContent);

  // Each word: [label, normalised word, variable name, frequency text, x, y,
  // radius, group, font size]; each link: [from, to, cosine, flags: 1 when it
  // is the strongest link of one of its words, 2 when the picture draws it].
  const words = data.words.map(function (w, index) {
    return {
      index: index, label: w[0], word: w[1], varname: w[2], frequency: w[3],
      x: w[4], y: w[5], r: w[6], group: w[7], font: Math.max(11, w[8]),
      lowerLabel: w[0].toLowerCase(), lowerWord: w[1].toLowerCase(), labelWidth: 0,
    };
  });
  const links = data.links.map(function (l) {
    return { from: l[0], to: l[1], cosine: l[2], strongest: (l[3] & 1) === 1, inPicture: (l[3] & 2) === 2 };
  });
  const linksOf = words.map(function () { return []; });
  links.forEach(function (l) { linksOf[l.from].push(l); linksOf[l.to].push(l); });
  const strongestCosine = links.reduce(function (m, l) { return Math.max(m, l.cosine); }, 0) || 1;
  // Frequent words claim their label's place first.
  const byImportance = words.slice().sort(function (a, b) {
    return parseFloat(b.frequency) - parseFloat(a.frequency) || a.index - b.index;
  });

  const canvas = document.getElementById("map");
  const context = canvas.getContext("2d");
  const view = { k: 1, tx: 0, ty: 0, width: 0, height: 0, ratio: 1 };
  const state = {
    minCosine: data.start, keepStrongest: true, hiddenGroups: new Set(),
    // Until the slider moves, the map draws the picture's own links.
    asPicture: true,
    hover: -1, chosen: -1,
  };
  const drawn = { nodes: 0, links: 0, labels: [] };
  const fontFamily = '"DejaVu Sans", Arial, Helvetica, sans-serif';

  function shown(word) { return !state.hiddenGroups.has(word.group); }

  function linkShown(l) {
    const strongEnough = state.asPicture ? l.inPicture : l.cosine >= state.minCosine;
    return (strongEnough || (state.keepStrongest && l.strongest)) &&
      shown(words[l.from]) && shown(words[l.to]);
  }

  function screenX(word) { return word.x * view.k + view.tx; }
  function screenY(word) { return word.y * view.k + view.ty; }
  function screenRadius(word) { return Math.max(2, word.r * view.k); }

  // ---- view ----------------------------------------------------------------

  function resize() {
    const box = canvas.getBoundingClientRect();
    view.width = box.width;
    view.height = box.height;
    view.ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(box.width * view.ratio));
    canvas.height = Math.max(1, Math.round(box.height * view.ratio));
  }

  function fit() {
    let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
    words.forEach(function (w) {
      left = Math.min(left, w.x - w.r); right = Math.max(right, w.x + w.r);
      top = Math.min(top, w.y - w.r); bottom = Math.max(bottom, w.y + w.r);
    });
    if (!words.length) { left = top = 0; right = bottom = 1; }
    const pad = 24;
    view.k = Math.min((view.width - 2 * pad) / Math.max(right - left, 1),
      (view.height - 2 * pad) / Math.max(bottom - top, 1));
    view.k = Math.max(view.k, 0.01);
    view.tx = (view.width - (right + left) * view.k) / 2;
    view.ty = (view.height - (bottom + top) * view.k) / 2;
  }

  const minZoom = 0.02, maxZoom = 40;

  function zoomAround(factor, x, y) {
    const k = Math.min(maxZoom, Math.max(minZoom, view.k * factor));
    view.tx = x - (x - view.tx) * (k / view.k);
    view.ty = y - (y - view.ty) * (k / view.k);
    view.k = k;
    requestDraw();
  }

  // Brings a word to the middle, unless it is well inside the view already.
  function bringIntoView(word) {
    const x = screenX(word), y = screenY(word);
    const inside = x > 0.15 * view.width && x < 0.85 * view.width &&
      y > 0.15 * view.height && y < 0.85 * view.height;
    if (!inside) {
      view.tx = view.width / 2 - word.x * view.k;
      view.ty = view.height / 2 - word.y * view.k;
    }
    requestDraw();
  }

  // ---- drawing -------------------------------------------------------------

  let drawPending = false;
  function requestDraw() {
    if (drawPending) return;
    drawPending = true;
    window.requestAnimationFrame(function () { drawPending = false; draw(); });
  }

  function neighboursOf(index) {
    const near = new Set([index]);
    if (index >= 0) {
      linksOf[index].forEach(function (l) { if (linkShown(l)) { near.add(l.from); near.add(l.to); } });
    }
    return near;
  }

  // Links and nodes are drawn in batches, one path for each strength of link
  // and each colour of node: a thousand words then still redraw within a frame.
  const linkLevels = 12;
  links.forEach(function (l) {
    l.level = Math.min(linkLevels - 1, Math.floor(l.cosine / strongestCosine * linkLevels));
  });

  function strokeLinks(batch, alpha, colour, width) {
    if (!batch.length) return;
    context.globalAlpha = alpha;
    context.strokeStyle = colour;
    context.lineWidth = width;
    context.beginPath();
    batch.forEach(function (l) {
      const a = words[l.from], b = words[l.to];
      context.moveTo(screenX(a), screenY(a));
      context.lineTo(screenX(b), screenY(b));
    });
    context.stroke();
  }

  function drawLinks(focus) {
    const levels = [];
    for (let n = 0; n < linkLevels; n++) levels.push({ plain: [], lit: [] });
    let count = 0;
    links.forEach(function (l) {
      if (!linkShown(l)) return;
      const lit = focus >= 0 && (l.from === focus || l.to === focus);
      levels[l.level][lit ? "lit" : "plain"].push(l);
      count++;
    });
    context.lineCap = "round";
    const thickness = Math.min(1, Math.max(0.5, view.k));
    levels.forEach(function (level, n) {
      const s = (n + 0.5) / linkLevels;
      const width = (0.6 + 2.6 * s * s) * thickness;
      strokeLinks(level.plain, focus >= 0 ? 0.06 : 0.2 + 0.6 * s, "#6b7785", width);
    });
    levels.forEach(function (level, n) {
      const s = (n + 0.5) / linkLevels;
      strokeLinks(level.lit, 0.95, "#1b1b1b", (0.6 + 2.6 * s * s) * thickness);
    });
    context.globalAlpha = 1;
    drawn.links = count;
  }

  function inView(x, y, margin) {
    return x >= -margin && y >= -margin && x <= view.width + margin && y <= view.height + margin;
  }

  function drawNodes(focus, near) {
    const batches = new Map();
    let count = 0;
    words.forEach(function (w) {
      if (!shown(w)) return;
      const x = screenX(w), y = screenY(w), r = screenRadius(w);
      if (!inView(x, y, r)) return;
      const dim = focus >= 0 && !near.has(w.index);
      const key = (dim ? "dim " : "") + w.group;
      if (!batches.has(key)) batches.set(key, { dim: dim, group: w.group, nodes: [] });
      batches.get(key).nodes.push([x, y, r]);
      count++;
    });
    context.lineWidth = 1;
    context.strokeStyle = "#ffffff";
    // The dimmed ones first, so that the lit ones lie on top.
    Array.from(batches.values()).sort(function (a, b) { return b.dim - a.dim; }).forEach(function (batch) {
      context.globalAlpha = batch.dim ? 0.15 : 1;
      context.fillStyle = data.groups[batch.group].colour;
      context.beginPath();
      batch.nodes.forEach(function (n) {
        context.moveTo(n[0] + n[2], n[1]);
        context.arc(n[0], n[1], n[2], 0, 2 * Math.PI);
      });
      context.fill();
      context.stroke();
    });
    context.globalAlpha = 1;
    if (state.chosen >= 0 && shown(words[state.chosen])) {
      const w = words[state.chosen];
      context.strokeStyle = "#1b1b1b";
      context.lineWidth = 2.5;
      context.beginPath();
      context.arc(screenX(w), screenY(w), screenRadius(w) + 3, 0, 2 * Math.PI);
      context.stroke();
    }
    drawn.nodes = count;
  }

  // Labels are placed greedily, the most important first (the chosen word,
  // the pointed-at word and its neighbours, then by frequency); a label that
  // would overlap one already placed is left out until zooming makes room.
  const cellSize = 64;
  function labelPlacer() {
    const grid = new Map();
    function cells(box, visit) {
      for (let cx = Math.floor(box.left / cellSize); cx <= Math.floor(box.right / cellSize); cx++) {
        for (let cy = Math.floor(box.top / cellSize); cy <= Math.floor(box.bottom / cellSize); cy++) {
          if (visit(cx + "," + cy) === false) return false;
        }
      }
      return true;
    }
    return function place(box) {
      const free = cells(box, function (key) {
        const taken = grid.get(key);
        return !taken || !taken.some(function (o) {
          return o.left < box.right && box.left < o.right && o.top < box.bottom && box.top < o.bottom;
        });
      });
      if (!free) return false;
      cells(box, function (key) {
        if (!grid.has(key)) grid.set(key, []);
        grid.get(key).push(box);
      });
      return true;
    };
  }

  function labelWidth(w) {
    if (!w.labelWidth) {
      context.font = w.font + "px " + fontFamily;
      w.labelWidth = context.measureText(w.label).width;
    }
    return w.labelWidth;
  }

  // Right of the node, left of it, above it, below it.
  function labelPlaces(x, y, r, width, height) {
    const gap = 3;
    return [
      { left: x + r + gap, top: y - height / 2, right: x + r + gap + width, bottom: y + height / 2 },
      { left: x - r - gap - width, top: y - height / 2, right: x - r - gap, bottom: y + height / 2 },
      { left: x - width / 2, top: y - r - gap - height, right: x + width / 2, bottom: y - r - gap },
      { left: x - width / 2, top: y + r + gap, right: x + width / 2, bottom: y + r + gap + height },
    ];
  }

  function labelOrder(focus, near) {
    const first = [];
    if (state.chosen >= 0) first.push(words[state.chosen]);
    if (focus >= 0) {
      first.push(words[focus]);
      near.forEach(function (i) { first.push(words[i]); });
    }
    return first.concat(byImportance);
  }

  function drawLabels(focus, near) {
    const place = labelPlacer();
    const placed = [];
    const done = new Set();
    labelOrder(focus, near).forEach(function (w) {
      if (done.has(w.index) || !shown(w)) return;
      done.add(w.index);
      const x = screenX(w), y = screenY(w), r = screenRadius(w);
      if (!inView(x, y, 0)) return;
      const width = labelWidth(w), height = w.font * 1.2;
      const box = labelPlaces(x, y, r, width, height).find(place);
      if (box) placed.push({ word: w, box: box });
    });
    // A pale box behind each label keeps it readable over links; one path for
    // all boxes costs far less than a halo stroked around every letter.
    context.fillStyle = "#ffffff";
    context.globalAlpha = focus >= 0 ? 0.5 : 0.75;
    context.beginPath();
    placed.forEach(function (p) {
      context.rect(p.box.left - 1, p.box.top + 1, p.box.right - p.box.left + 2, p.box.bottom - p.box.top - 2);
    });
    context.fill();
    context.textBaseline = "middle";
    context.fillStyle = "#1b1b1b";
    let font = "";
    placed.forEach(function (p) {
      context.globalAlpha = focus >= 0 && !near.has(p.word.index) ? 0.25 : 1;
      const wanted = p.word.font + "px " + fontFamily;
      if (wanted !== font) { context.font = wanted; font = wanted; }
      context.fillText(p.word.label, p.box.left, (p.box.top + p.box.bottom) / 2);
    });
    context.globalAlpha = 1;
    drawn.labels = placed;
  }

  function draw() {
    context.setTransform(view.ratio, 0, 0, view.ratio, 0, 0);
    context.fillStyle = "#ffffff";
    context.fillRect(0, 0, view.width, view.height);
    const focus = state.hover;
    const near = neighboursOf(focus);
    drawLinks(focus);
    drawNodes(focus, near);
    drawLabels(focus, near);
  }

  // ---- pointing, panning, zooming ------------------------------------------

  function pointerPosition(event) {
    const box = canvas.getBoundingClientRect();
    return { x: event.clientX - box.left, y: event.clientY - box.top };
  }

  function wordAt(x, y) {
    let best = -1, bestDistance = Infinity;
    words.forEach(function (w) {
      if (!shown(w)) return;
      const d = Math.hypot(screenX(w) - x, screenY(w) - y);
      if (d <= Math.max(screenRadius(w), 5) && d < bestDistance) { best = w.index; bestDistance = d; }
    });
    if (best >= 0) return best;
    const label = drawn.labels.find(function (p) {
      return x >= p.box.left && x <= p.box.right && y >= p.box.top && y <= p.box.bottom;
    });
    return label ? label.word.index : -1;
  }

  const pointers = new Map();
  let pinchDistance = 0, moved = 0;

  function pinchSpread() {
    const [a, b] = Array.from(pointers.values());
    return { distance: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  }

  canvas.addEventListener("pointerdown", function (event) {
    canvas.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, pointerPosition(event));
    moved = 0;
    if (pointers.size === 2) pinchDistance = pinchSpread().distance;
  });

  canvas.addEventListener("pointermove", function (event) {
    const p = pointerPosition(event);
    const last = pointers.get(event.pointerId);
    if (!last) {
      const hover = wordAt(p.x, p.y);
      if (hover !== state.hover) { state.hover = hover; requestDraw(); }
      canvas.style.cursor = hover >= 0 ? "pointer" : "";
      return;
    }
    pointers.set(event.pointerId, p);
    if (pointers.size === 2) {
      const spread = pinchSpread();
      if (pinchDistance > 0) zoomAround(spread.distance / pinchDistance, spread.x, spread.y);
      pinchDistance = spread.distance;
      moved += 10;
      return;
    }
    moved += Math.abs(p.x - last.x) + Math.abs(p.y - last.y);
    view.tx += p.x - last.x;
    view.ty += p.y - last.y;
    requestDraw();
  });

  function pointerEnd(event) {
    const p = pointers.get(event.pointerId);
    pointers.delete(event.pointerId);
    if (pointers.size < 2) pinchDistance = 0;
    if (event.type === "pointerup" && p && moved < 5 && pointers.size === 0) {
      const hit = wordAt(p.x, p.y);
      if (hit >= 0) choose(hit, false);
    }
  }
  canvas.addEventListener("pointerup", pointerEnd);
  canvas.addEventListener("pointercancel", pointerEnd);
  canvas.addEventListener("pointerleave", function () {
    if (state.hover >= 0 && pointers.size === 0) { state.hover = -1; requestDraw(); }
  });

  canvas.addEventListener("wheel", function (event) {
    event.preventDefault();
    const p = pointerPosition(event);
    const lines = event.deltaMode === 1 ? 20 : (event.deltaMode === 2 ? 400 : 1);
    zoomAround(Math.exp(-event.deltaY * lines * 0.0015), p.x, p.y);
  }, { passive: false });

  canvas.addEventListener("keydown", function (event) {
    const step = 60;
    const actions = {
      "+": function () { zoomAround(1.5, view.width / 2, view.height / 2); },
      "=": function () { zoomAround(1.5, view.width / 2, view.height / 2); },
      "-": function () { zoomAround(1 / 1.5, view.width / 2, view.height / 2); },
      "0": function () { fit(); requestDraw(); },
      ArrowLeft: function () { view.tx += step; requestDraw(); },
      ArrowRight: function () { view.tx -= step; requestDraw(); },
      ArrowUp: function () { view.ty += step; requestDraw(); },
      ArrowDown: function () { view.ty -= step; requestDraw(); },
    };
    if (actions[event.key]) { event.preventDefault(); actions[event.key](); }
  });

  document.getElementById("zoom-in").addEventListener("click", function () {
    zoomAround(1.5, view.width / 2, view.height / 2);
  });
  document.getElementById("zoom-out").addEventListener("click", function () {
    zoomAround(1 / 1.5, view.width / 2, view.height / 2);
  });
  document.getElementById("zoom-fit").addEventListener("click", function () { fit(); requestDraw(); });

  window.addEventListener("resize", function () {
    const cx = (view.width / 2 - view.tx) / view.k, cy = (view.height / 2 - view.ty) / view.k;
    resize();
    view.tx = view.width / 2 - cx * view.k;
    view.ty = view.height / 2 - cy * view.k;
    draw();
  });

  // ---- details ---------------------------------------------------------------

  const details = document.getElementById("details");

  function element(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }

  function swatch(group) {
    const s = element("span", undefined, "swatch");
    s.style.background = data.groups[group].colour;
    return s;
  }

  const statisticNames = {
    WORDFRQ: "Total frequency", CHI_SQ: "Sum of chi-square", OBS_EXP: "Sum of |observed \u2212 expected|",
    OBSEXP: "Sum of observed/expected", TFIDF: "Sum of tf-idf",
  };

  function addRow(list, name, value) {
    list.appendChild(element("dt", name));
    const dd = element("dd");
    if (typeof value === "string") dd.textContent = value; else dd.appendChild(value);
    list.appendChild(dd);
  }

  function showDetails(w) {
    details.replaceChildren();
    details.appendChild(element("h2", w.label));
    const list = element("dl");
    addRow(list, "Normalised form", w.word);
    addRow(list, "Variable", w.varname);
    addRow(list, data.sizeName, w.frequency);
    const group = element("span");
    group.appendChild(swatch(w.group));
    group.appendChild(document.createTextNode(data.groups[w.group].name));
    addRow(list, data.groupKind, group);
    if (statistics && statistics.rows[w.index]) {
      statistics.fields.forEach(function (field, f) {
        addRow(list, statisticNames[field] || field, statistics.rows[w.index][f]);
      });
    }
    details.appendChild(list);
    const strongest = data.strongest[w.index];
    details.appendChild(element("h2", strongest.length ? "Strongest links" : "No links"));
    if (!strongest.length) return;
    const ol = element("ol");
    for (let k = 0; k + 1 < strongest.length; k += 2) {
      const other = words[strongest[k]];
      const li = element("li");
      const button = element("button", other.label, "link");
      button.type = "button";
      button.addEventListener("click", function () { choose(other.index, true); });
      li.appendChild(button);
      li.appendChild(document.createTextNode(" cosine " + strongest[k + 1].toFixed(3)));
      ol.appendChild(li);
    }
    details.appendChild(ol);
  }

  // The documents with the most occurrences of the word and of its theme,
  // by title and year when the run knew them, else by file name.
  function documentName(listed) {
    const file = listed[0], title = listed[1], year = listed[2];
    const name = title || file;
    return year ? name + " (" + year + ")" : name;
  }

  function documentList(ranking) {
    const ol = element("ol", undefined, "documents");
    for (let k = 0; k + 1 < ranking.length; k += 2) {
      const listed = data.documents.listed[ranking[k]];
      const li = element("li", documentName(listed));
      li.title = listed[0];
      li.appendChild(element("span", " \u2014 " + ranking[k + 1], "occurrences"));
      ol.appendChild(li);
    }
    return ol;
  }

  function showDocuments(w) {
    const documents = data.documents;
    if (!documents) return;
    const ofWord = documents.ofWord[w.index];
    details.appendChild(element("h2", ofWord.length ? "Documents with the most occurrences" : "In no document"));
    if (ofWord.length) details.appendChild(documentList(ofWord));
    const theme = documents.themeOfWord[w.index];
    const ofTheme = documents.ofTheme[theme - 1];
    if (!ofTheme || !ofTheme.length) return;
    details.appendChild(element("h2", "Documents of theme " + theme + ": " + documents.themes[theme - 1]));
    details.appendChild(documentList(ofTheme));
  }

  function choose(index, centre) {
    state.chosen = index;
    const w = words[index];
    showDetails(w);
    showDocuments(w);
    if (centre) bringIntoView(w); else requestDraw();
    const address = "#word=" + encodeURIComponent(w.label);
    if (window.location.hash !== address) window.history.replaceState(null, "", address);
  }

  function wordNamed(name) {
    const lower = name.toLowerCase();
    return words.find(function (w) { return w.label === name; }) ||
      words.find(function (w) { return w.lowerLabel === lower || w.lowerWord === lower; });
  }

  function followAddress() {
    const hash = window.location.hash;
    if (!hash.startsWith("#word=")) return;
    let name;
    try { name = decodeURIComponent(hash.slice(6)); } catch (e) { return; }
    const w = wordNamed(name);
    if (w && w.index !== state.chosen) choose(w.index, true);
  }
  window.addEventListener("hashchange", followAddress);

  // ---- search ----------------------------------------------------------------

  const search = document.getElementById("search");
  const results = document.getElementById("results");
  let found = [], active = -1;

  function findWords(text) {
    const q = text.trim().toLowerCase();
    if (!q) return [];
    const hits = words.filter(function (w) { return w.lowerLabel.includes(q) || w.lowerWord.includes(q); });
    function rank(w) { return w.lowerLabel.startsWith(q) || w.lowerWord.startsWith(q) ? 0 : 1; }
    hits.sort(function (a, b) {
      return rank(a) - rank(b) || parseFloat(b.frequency) - parseFloat(a.frequency) || a.index - b.index;
    });
    return hits.slice(0, 30);
  }

  function markActive(i) {
    active = i;
    Array.from(results.children).forEach(function (li, n) { li.setAttribute("aria-selected", n === i ? "true" : "false"); });
    if (i >= 0) {
      search.setAttribute("aria-activedescendant", results.children[i].id);
      results.children[i].scrollIntoView({ block: "nearest" });
    } else {
      search.removeAttribute("aria-activedescendant");
    }
  }

  function showResults() {
    found = findWords(search.value);
    results.replaceChildren();
    found.forEach(function (w, n) {
      const li = element("li");
      li.id = "result-" + n;
      li.setAttribute("role", "option");
      li.appendChild(swatch(w.group));
      li.appendChild(document.createTextNode(w.label));
      if (w.lowerWord !== w.lowerLabel) li.appendChild(element("span", w.word, "normalised"));
      li.addEventListener("mousedown", function (event) { event.preventDefault(); pick(n); });
      results.appendChild(li);
    });
    search.setAttribute("aria-expanded", found.length ? "true" : "false");
    markActive(found.length ? 0 : -1);
  }

  function pick(n) {
    const w = found[n];
    results.replaceChildren();
    search.setAttribute("aria-expanded", "false");
    search.removeAttribute("aria-activedescendant");
    search.value = w.label;
    choose(w.index, true);
  }

  search.addEventListener("input", showResults);
  search.addEventListener("keydown", function (event) {
    if (event.key === "ArrowDown" && found.length) { event.preventDefault(); markActive(Math.min(found.length - 1, active + 1)); }
    else if (event.key === "ArrowUp" && found.length) { event.preventDefault(); markActive(Math.max(0, active - 1)); }
    else if (event.key === "Enter" && found.length) { event.preventDefault(); pick(Math.max(0, active)); }
    else if (event.key === "Escape") { event.preventDefault(); clearSearch(); }
  });

  // Escape empties the field as well as the list, so that the next word can
  // be typed at once.
  function clearSearch() {
    search.value = "";
    results.replaceChildren();
    found = [];
    active = -1;
    search.setAttribute("aria-expanded", "false");
    search.removeAttribute("aria-activedescendant");
  }

  // ---- filters ---------------------------------------------------------------

  // The slider reaches exactly as far as the links the page holds: from the
  // weakest held to the strongest. It starts where the picture's links end.
  const slider = document.getElementById("min-cosine");
  const sliderValue = document.getElementById("min-cosine-value");
  slider.min = String(data.linkFloor);
  slider.max = String(strongestCosine);
  slider.value = String(data.start);
  document.getElementById("links-held").textContent = "This map holds each word's " +
    data.linksPerWord + " strongest links and every link above the mean positive cosine " +
    data.threshold.toFixed(3) + ": " + links.length + " links, cosines from " +
    data.linkFloor.toFixed(3) + " to " + strongestCosine.toFixed(3) + ". Weaker links are left out.";
  function showSlider() { sliderValue.textContent = state.minCosine.toFixed(3); }
  slider.addEventListener("input", function () {
    state.minCosine = parseFloat(slider.value);
    state.asPicture = false;
    showSlider();
    requestDraw();
  });
  showSlider();
  document.getElementById("keep-strongest").addEventListener("change", function (event) {
    state.keepStrongest = event.target.checked;
    requestDraw();
  });

  const groupBoxes = document.getElementById("groups");
  document.getElementById("groups-legend").textContent = data.groupKind + "s";
  const members = data.groups.map(function () { return 0; });
  words.forEach(function (w) { members[w.group]++; });
  data.groups.forEach(function (g, n) {
    if (!members[n]) return;
    const label = element("label");
    const box = element("input");
    box.type = "checkbox";
    box.checked = true;
    box.addEventListener("change", function () {
      if (box.checked) state.hiddenGroups.delete(n); else state.hiddenGroups.add(n);
      if (state.hover >= 0 && !shown(words[state.hover])) state.hover = -1;
      requestDraw();
    });
    label.appendChild(box);
    label.appendChild(document.createTextNode(" "));
    label.appendChild(swatch(n));
    label.appendChild(document.createTextNode(g.name + " (" + members[n] + ")"));
    groupBoxes.appendChild(label);
  });

  // ---- table of words ----------------------------------------------------------

  // The same words as text, for readers who cannot use the canvas: one row
  // per word, most frequent first, built when first shown.
  const tableToggle = document.getElementById("table-toggle");
  const tableView = document.getElementById("word-table-view");
  document.getElementById("group-column").textContent = data.groupKind;
  document.getElementById("size-column").textContent = data.sizeName;

  function strongestLinkText(w) {
    const strongest = data.strongest[w.index];
    if (!strongest.length) return "none";
    return words[strongest[0]].label + " (" + strongest[1].toFixed(3) + ")";
  }

  function fillTable() {
    const body = tableView.querySelector("tbody");
    if (body.children.length) return;
    byImportance.forEach(function (w) {
      const row = element("tr");
      const label = element("th", w.label);
      label.scope = "row";
      row.appendChild(label);
      const group = element("td");
      group.appendChild(swatch(w.group));
      group.appendChild(document.createTextNode(data.groups[w.group].name));
      row.appendChild(group);
      row.appendChild(element("td", w.frequency, "number"));
      row.appendChild(element("td", strongestLinkText(w)));
      body.appendChild(row);
    });
  }

  tableToggle.addEventListener("click", function () {
    const open = tableToggle.getAttribute("aria-expanded") !== "true";
    if (open) fillTable();
    tableView.hidden = !open;
    tableToggle.setAttribute("aria-expanded", open ? "true" : "false");
    if (open) tableView.focus();
  });

  // ---- start -----------------------------------------------------------------

  canvas.setAttribute("aria-label", "Network map of " + words.length + " words in " +
    data.groups.length + " " + data.groupKind.toLowerCase() + "s, with " + links.length +
    " links held. " + canvas.getAttribute("aria-label").replace(/^Network map\. /, ""));

  resize();
  fit();
  followAddress();
  draw();

  // What the page drew, for the browser tests and for the curious; positions
  // in CSS pixels of the canvas.
  window.cowordMap = {
    firstDrawMs: performance.now(),
    wordCount: words.length,
    drawnNodes: function () { return drawn.nodes; },
    drawnLinks: function () { return drawn.links; },
    visibleLabels: function () {
      return drawn.labels.map(function (p) {
        return { word: p.word.index, left: p.box.left, top: p.box.top, right: p.box.right, bottom: p.box.bottom };
      });
    },
    wordPosition: function (index) {
      const box = canvas.getBoundingClientRect();
      return { x: box.left + screenX(words[index]), y: box.top + screenY(words[index]) };
    },
    neighbours: function (index) { return Array.from(neighboursOf(index)); },
    hovered: function () { return state.hover; },
    zoom: function () { return view.k; },
    drawNow: draw,
  };
})();
