// Sorting of the class table by its column buttons, and the charts of the student page.
(() => {
  const table = document.getElementById('class-table');
  if (table) {
    const heads = [...table.tHead.rows[0].cells];
    heads.forEach((th, col) => {
      const button = th.querySelector('button');
      if (!button) return;
      button.addEventListener('click', () => {
        const up = th.getAttribute('aria-sort') !== 'ascending';
        heads.forEach((h) => h.hasAttribute('aria-sort') && h.setAttribute('aria-sort', 'none'));
        th.setAttribute('aria-sort', up ? 'ascending' : 'descending');
        const numeric = th.dataset.type === 'number' || col === 5;
        const key = (row) => row.cells[col].dataset.sort ?? row.cells[col].textContent;
        const rows = [...table.tBodies[0].rows].sort((a, b) => {
          const [x, y] = [key(a), key(b)];
          const c = numeric ? Number(x) - Number(y) : x.localeCompare(y, document.documentElement.lang);
          return up ? c : -c;
        });
        table.tBodies[0].append(...rows);
      });
    });
  }

  const dataNode = document.getElementById('chart-data');
  if (!dataNode || typeof uPlot === 'undefined') return;
  const data = JSON.parse(dataNode.textContent);
  const css = getComputedStyle(document.documentElement);
  const stroke = css.getPropertyValue('--accent').trim() || '#2456a6';
  const width = (el) => Math.max(260, Math.min(900, el.clientWidth || 600));
  const charts = [];
  const dayStart = (day) => day * 86400 + new Date().getTimezoneOffset() * 60;

  const minutesEl = document.querySelector('[data-chart="minutes"]');
  if (minutesEl) {
    const xs = data.minutes.values.map((_, i) => dayStart(data.minutes.firstDay + i));
    charts.push([minutesEl, new uPlot({
      width: width(minutesEl), height: 200,
      series: [{}, { label: data.labels.minutes, stroke, fill: `${stroke}33`, paths: uPlot.paths.bars({ size: [0.8, 12] }) }],
      scales: { y: { range: (u, min, max) => [0, Math.max(5, max)] } },
      legend: { show: false },
    }, [xs, data.minutes.values], minutesEl)]);
  }
  for (const el of document.querySelectorAll('[data-chart="points"]')) {
    const runs = data.points[el.dataset.exercise] ?? [];
    const xs = runs.map((r) => r[0]);
    // Runs of one day would otherwise stretch the time axis over years.
    const [first, last] = [Math.min(...xs), Math.max(...xs)];
    const span = last - first < 86400 ? [first - 43200, last + 43200] : [first, last];
    charts.push([el, new uPlot({
      width: width(el), height: 160,
      series: [{}, { label: data.labels.points, stroke, points: { show: true, size: 5 } }],
      scales: { x: { time: true, range: () => span } },
      legend: { show: false },
    }, [xs, runs.map((r) => r[1])], el)]);
  }
  addEventListener('resize', () => charts.forEach(([el, chart]) => chart.setSize({ width: width(el), height: chart.height })));
})();
