/* The embedded application runtimes started by the GUI process, and the host's and board's
   calls it makes at start-up: the back-trace handler and the HDMI transmitter power. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

int flashlite_runner_init(void);
int vudu_runner_init(void);

/* Installs the signal handler that prints a back trace. */
void arm_backtrace(void);
/* Powers the board's HDMI transmitter on. */
void Turn_On_EP936(void);

#ifdef __cplusplus
}
#endif
