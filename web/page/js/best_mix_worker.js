// One share of the best-mix search, in a worker of its own: a session on the window's day runs
// the library's search over its share a few chunks at a time, so that its progress goes out and
// a stop comes in between steps. Answers {done} while it runs, then {done, result} once.
import createPowermix from '../powermix.js';

// About a twentieth of a second of work between two looks at the messages.
const StepChunks = 4;

let stopped = false;

// A message to itself: the stop waiting in the queue is handled before the next step.
const channel = new MessageChannel();
function pause() {
    return new Promise((resolve) => {
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(null);
    });
}

async function search(task) {
    const powermix = await createPowermix();
    const session = new powermix.Session(task.language, 1);
    session.chooseDay(task.dayIndex);
    const share = session.bestMixShare(task.up, task.down, task.month, task.part, task.parts);
    let more = true;
    while (more && !stopped) {
        more = share.step(StepChunks);
        self.postMessage({ done: share.done() });
        await pause();
    }
    self.postMessage({ done: share.done(), result: share.result() });
}

self.onmessage = ({ data }) => {
    if (data.stop) {
        stopped = true;
        return;
    }
    search(data).catch((error) => self.postMessage({ error: String(error?.message ?? error) }));
};
