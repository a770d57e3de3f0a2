import sharp from 'sharp';
import { readFileSync } from 'node:fs';
const list = JSON.parse(readFileSync('assets/emoji.json','utf8')).pictures.slice(0,1200);
const svgs = list.map(p => readFileSync('node_modules/@twemoji/svg/'+p.handler.slice(4)+'.svg'));
sharp.cache(false);
for (const [conc, lvl] of [[1,6],[2,6],[2,1],[2,0],[4,1]]) {
sharp.concurrency(conc);
let t=performance.now();
for (let i=0;i<1200;i+=50) await Promise.all(svgs.slice(i,i+50).map(s=>sharp(s,{density: 200}).resize(100,100,{fit:'contain',background:{r:0,g:0,b:0,alpha:0}}).png({compressionLevel:lvl, adaptiveFiltering:false}).toBuffer()));
console.log(conc, lvl, performance.now()-t);
}
let t=performance.now();
for (let i=0;i<1200;i+=50) await Promise.all(svgs.slice(i,i+50).map(s=>sharp(s,{density: 200}).raw().toBuffer()));
console.log('raw only', performance.now()-t);
