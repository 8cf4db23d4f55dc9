// The stylesheet and the script the jury's HTML page carries inline. The page holds each
// contestant's hourly rows as compact text; the script draws a section's two charts as SVG when
// the section comes near the screen, and every section's before the page is printed.
#pragma once

namespace powermix::jury {

// On screen the charts look as in the window: black plots, light scales. On paper nothing relies
// on a background: the plots are black rectangles of the drawing itself, the scales, the table's
// header and the legends' swatches are dark text, lines and borders, and a contestant's section
// stays on one page.
inline constexpr const char* ReportStyle = R"(
body{font-family:"Liberation Sans",Arial,sans-serif;margin:24px;color:#111;background:#fff}
h1{font-size:22px}h2{font-size:16px;margin:0 0 6px}h3{font-size:13px;margin:8px 0 2px}
table{border-collapse:collapse;font-size:13px}th,td{border:1px solid #bbb;padding:3px 8px}
th{background:#008080;color:#fff;cursor:pointer;user-select:none}
th.asc:after{content:" \25B2"}th.desc:after{content:" \25BC"}
td.num{text-align:right;font-variant-numeric:tabular-nums}td a{color:inherit}
tr.inconsistent td,tr.unreadable td{color:#a00}tr:nth-child(even){background:#f2f2f2}
.contestant{border-top:1px solid #bbb;border-left:4px solid #bbb;margin:18px 0 0;padding:8px 0 4px 10px}
.contestant.replayed{border-left-color:#2a7d2a}.contestant.inconsistent,.contestant.unreadable{border-left-color:#a00}
.body{display:flex;flex-wrap:wrap;gap:16px;align-items:flex-start}
.charts{display:flex;flex-wrap:wrap;gap:16px;min-height:240px;min-width:480px}
figure{margin:0;width:480px}figcaption{font-size:12px;margin-bottom:2px}
svg.chart{display:block;width:100%;height:auto;background:#000;font-size:10px}
svg.chart text{fill:#ddd}svg.chart rect{shape-rendering:crispEdges}.grid{stroke:#444;stroke-width:1}
.legend{font-size:11px;display:flex;flex-wrap:wrap;gap:4px 10px;margin-top:3px}
.legend i{display:inline-block;width:0;height:0;border:5px solid;outline:1px solid #000;margin-right:4px;vertical-align:-1px}
.judgement{flex:1 1 260px;max-width:560px;font-size:13px}.judgement p{margin:0 0 4px}
.judgement ul{margin:2px 0 0;padding-left:18px}.judgement li{margin-bottom:2px}
.verdict{font-weight:bold}.inconsistent .verdict,.unreadable .verdict{color:#a00}.replayed .verdict{color:#2a7d2a}
.path{color:#555;font-size:12px;word-break:break-all}.fine{color:#555}
small{color:#666;font-weight:normal}.hint{font-size:12px;color:#555}.rule{font-size:12px;max-width:60em}
td.id{max-width:12em;overflow-wrap:anywhere}td.day{white-space:nowrap}
td.why{min-width:16em;max-width:36em}td.why ul,td.why details ul{margin:0;padding-left:14px}
td.why summary{cursor:pointer;color:#555}small.file{display:block;color:#666;overflow-wrap:anywhere}h2 small.file{display:inline}
@page{size:landscape;margin:12mm}
@media print{
body{margin:0;font-size:11px}h1{font-size:18px}.hint{display:none}
table{font-size:10px}th,td{border-color:#777;padding:2px 5px}
th{background:none;color:#000;border-bottom:2px solid #000;cursor:auto}
th.asc:after,th.desc:after{content:none}
thead{display:table-header-group}tr{break-inside:avoid}
.contestant{break-inside:avoid;page-break-inside:avoid;margin-top:10px}
h2{break-after:avoid}
.charts{gap:10px;min-height:0;min-width:0}figure{width:330px}
svg.chart{background:none}svg.chart text{fill:#000}.grid{stroke:#777}
.legend{font-size:10px;gap:2px 8px}.judgement{flex-basis:220px;font-size:11px;max-width:none}
a{text-decoration:none}
})";

// Draws on demand: `PM` (written before this script) names the charts' series in drawing order,
// each with its caption, legend name and colour; a section's `data-h` holds the hours simulated,
// then one row of whole MW per series in that order, ";" between rows, "," between hours, an
// empty row for a series that stays 0 all day.
inline constexpr const char* ReportScript = R"(
(function(){
'use strict';
var W=480,H=200,L=52,R=12,T=8,B=22,INNER=H-T-B;
function px(v){return Math.round(v*10)/10;}
function roundedTop(v){return v<=0?1000:Math.ceil(v/1000)*1000;}
function x(h){return L+h*(W-L-R)/24;}
function y(mw,top){return T+INNER-Math.min(Math.max(mw/top,0),1)*INNER;}
function parse(text){
  var parts=text.split(';'),hours=+parts[0],rows=[];
  for(var i=1;i<parts.length;i++){
    rows.push(parts[i]===''?[]:parts[i].split(',').map(Number));
  }
  return {hours:hours,rows:rows};
}
function value(row,h){return h<row.length?row[h]:0;}
function frame(chart,top){
  var s='<svg class="chart" data-chart="'+chart.kind+'" viewBox="0 0 '+W+' '+H+'" width="'+W+
    '" height="'+H+'" role="img"><rect x="'+L+'" y="'+T+'" width="'+(W-L-R)+'" height="'+INNER+
    '" fill="#000" class="plot"/>';
  for(var step=0;step<=4;++step){
    var mw=top*step/4,at=px(y(mw,top));
    s+='<line x1="'+L+'" x2="'+(W-R)+'" y1="'+at+'" y2="'+at+'" class="grid"/><text x="'+(L-4)+
      '" y="'+px(at+4)+'" text-anchor="end">'+Math.round(mw)+'</text>';
  }
  for(var hour=0;hour<=24;hour+=6){
    s+='<text x="'+px(x(hour))+'" y="'+(H-6)+'" text-anchor="middle">'+hour+'</text>';
  }
  return s;
}
function stacked(chart,rows,hours){
  var highest=0,h,k,v;
  for(h=0;h<hours;++h){
    var sum=0;
    for(k=0;k<rows.length;++k){sum+=Math.max(0,value(rows[k],h));}
    highest=Math.max(highest,sum);
  }
  var top=roundedTop(highest),s=frame(chart,top);
  for(h=0;h<hours;++h){
    var level=0;
    for(k=0;k<rows.length;++k){
      v=Math.max(0,value(rows[k],h));
      if(v>0){
        // Edges rounded once, so that neighbouring columns and layers meet without a seam.
        var left=px(x(h)),upper=px(y(level+v,top));
        s+='<rect x="'+left+'" y="'+upper+'" width="'+px(px(x(h+1))-left)+'" height="'+
          px(px(y(level,top))-upper)+'" fill="'+chart.series[k].colour+'"/>';
      }
      level+=v;
    }
  }
  return s+'</svg>';
}
function lines(chart,rows,hours){
  var highest=0,h,k;
  for(k=0;k<rows.length;++k){
    for(h=0;h<hours;++h){highest=Math.max(highest,value(rows[k],h));}
  }
  var top=roundedTop(highest),s=frame(chart,top);
  for(k=0;k<rows.length;++k){
    var points=[];
    for(h=0;h<hours;++h){points.push(px((x(h)+x(h+1))/2)+','+px(y(value(rows[k],h),top)));}
    s+='<polyline fill="none" stroke-width="2" stroke="'+chart.series[k].colour+'" points="'+
      points.join(' ')+'"/>';
  }
  return s+'</svg>';
}
function legend(chart){
  var box=document.createElement('div');
  box.className='legend';
  for(var k=chart.series.length-1;k>=0;--k){
    var item=document.createElement('span'),swatch=document.createElement('i');
    swatch.style.borderColor=chart.series[k].colour;
    item.appendChild(swatch);
    item.appendChild(document.createTextNode(chart.series[k].name));
    box.appendChild(item);
  }
  return box;
}
function draw(box){
  if(box.getAttribute('data-drawn')){return;}
  box.setAttribute('data-drawn','1');
  var data=parse(box.getAttribute('data-h')),first=0;
  PM.charts.forEach(function(chart){
    var rows=data.rows.slice(first,first+chart.series.length);
    first+=chart.series.length;
    var figure=document.createElement('figure'),caption=document.createElement('figcaption');
    caption.textContent=chart.caption;
    figure.appendChild(caption);
    var holder=document.createElement('div');
    holder.innerHTML=(chart.stacked?stacked:lines)(chart,rows,data.hours);
    figure.appendChild(holder.firstChild);
    figure.appendChild(legend(chart));
    box.appendChild(figure);
  });
}
var boxes=Array.prototype.slice.call(document.querySelectorAll('.charts[data-h]'));
function drawAll(){boxes.forEach(draw);}
window.addEventListener('beforeprint',drawAll);
if(window.matchMedia){
  var print=window.matchMedia('print');
  if(print.addListener){print.addListener(function(m){if(m.matches){drawAll();}});}
}
// The first sections at once; the others as they come within a screen or two of the view.
boxes.slice(0,PM.drawAtOnce).forEach(draw);
var later=boxes.slice(PM.drawAtOnce);
if(!('IntersectionObserver' in window)){
  later.forEach(draw);
}else{
  var watcher=new IntersectionObserver(function(entries){
    entries.forEach(function(e){
      if(e.isIntersecting){watcher.unobserve(e.target);draw(e.target);}
    });
  },{rootMargin:'1000px 0px'});
  later.forEach(function(b){watcher.observe(b);});
}
document.querySelectorAll('#ranking th').forEach(function(th,col){
  th.addEventListener('click',function(){
    var body=th.closest('table').tBodies[0],up=!th.classList.contains('asc');
    th.parentNode.querySelectorAll('th').forEach(function(h){h.classList.remove('asc','desc');});
    th.classList.add(up?'asc':'desc');
    var num=th.getAttribute('data-type')==='num';
    var rows=Array.prototype.slice.call(body.rows);
    rows.sort(function(a,b){
      var p=a.cells[col],q=b.cells[col];
      if(num){
        var u=p.getAttribute('data-v'),v=q.getAttribute('data-v');
        if(u===''&&v===''){return 0;}
        if(u===''){return 1;}
        if(v===''){return -1;}
        return up?u-v:v-u;
      }
      var s=p.textContent.localeCompare(q.textContent);
      return up?s:-s;
    });
    rows.forEach(function(r){body.appendChild(r);});
  });
});
})();
)";

}  // namespace powermix::jury
